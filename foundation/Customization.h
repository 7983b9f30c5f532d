// The installation's look and defaults from "custom.ini" of the application
// folder: interface colours, font, device protocol, port and password, and
// the companion programs' names. A value object read once when constructed;
// build a new one for current values.
#pragma once

#include "foundation/BrennixExport.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPixmap>
#include <QString>

namespace DURID {

class BRENNIX_EXPORT Customization
{
public:
    Customization();
    ~Customization();
    Customization(const Customization&) = default;
    Customization& operator=(const Customization&) = default;

    // The colour stored under key in group "UxColor" (an invalid colour when
    // the stored name is not one), fallback when the key is absent.
    QColor GetUxColor(const QString& key, const QColor& fallback) const;
    QFont& GetFont();
    QString GetProtocol() const;
    // "Basic/DevDP": only what the installation's file holds, empty otherwise.
    // Never logged or shown by the library.
    QString GetDefaultPassword() const;
    QString GetGalvanor() const;
    QString GetPlayerName() const;
    QString GetPlayerTitle() const;
    // "Basic/DevPort" when it is a port from 1 to 65535, else 34567.
    unsigned short GetDefaultPort() const;
    bool GetCloudAutoLogin() const;

    // The loading-screen picture of a language, cached for the life of the
    // process: the splash picture for "chinese", a null pixmap otherwise.
    static QPixmap& GetLangLoadingBg(const QString& language);

    // Nothing writes "custom.ini": always returns -1 and leaves the file
    // system alone.
    int Save(const QString& folder);

protected:
    int LoadCustomizations();

private:
    QMap<QString, QColor> m_uxColors;
    QFont m_font;
    QString m_protocol;
    QString m_defaultPassword;
    unsigned short m_defaultPort = 34567;
    QString m_galvanor;
    QString m_playerName;
    QString m_playerTitle;
    bool m_cloudAutoLogin = false;
};

} // namespace DURID

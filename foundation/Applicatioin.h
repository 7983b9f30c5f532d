// The application object a client derives from. Its virtual hooks are how the
// rest of the library reaches the client's server session, logged-in user and
// main window; the base versions return nothing and do nothing.
#pragma once

#include "foundation/BrennixExport.h"

#include <QApplication>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class IVMSDataUSR;

namespace DURID {

class PageMainWindow;

class BRENNIX_EXPORT Applicatioin : public QApplication
{
    Q_OBJECT
public:
    Applicatioin(int& argc, char** argv, int flags = ApplicationFlags);
    ~Applicatioin() override;

    // The running application object, null when there is none or it is not
    // one of ours.
    static Applicatioin* GetApp();

    unsigned int GetScreenMinWidth() const;
    unsigned int GetScreenMinHeight() const;

    // The hooks, in this order (clients override them by slot).
    virtual void SetUsername(QString& name);
    virtual QString GetUsername();
    virtual void* GetServer();
    virtual void SetServer(void* server);
    virtual PageMainWindow* GetMainWindow();
    virtual IVMSDataUSR* GetLoginUser();
    virtual void SplashText(const QString& text, unsigned int flags);
    virtual int LunchLocalGalvanor();

    // Smallest available size over the given screens, starting from
    // 1440x900 and never larger. Widths compare as unsigned numbers.
    static QSize minimumAvailableSize(const QList<QRect>& availableGeometries);

private:
    unsigned int m_screenMinWidth = 1440;
    unsigned int m_screenMinHeight = 900;
};

} // namespace DURID

// Process-wide holder of the icon font (Font Awesome in the resource bundle).
// Dialogs and title bars put single glyphs of it on labels and buttons with
// SetIcon; without the font the glyphs show in the default font.
#pragma once

#include "foundation/BrennixExport.h"

#include <QChar>
#include <QFont>
#include <QObject>

class QLabel;
class QPushButton;

// Threads: Instance() may be called first from any thread (the object is made
// under a mutex with a second check inside it); GetIconFont and SetIcon
// belong to the GUI thread.
class BRENNIX_EXPORT IconHelper : public QObject
{
    Q_OBJECT
public:
    // Created on the first call, from any thread; never deleted.
    static IconHelper* Instance();

    // The held font; SetIcon leaves the size it last set in it.
    QFont& GetIconFont();

    // Give the widget a copy of the icon font at size points and the glyph as
    // its text. GUI thread only.
    void SetIcon(QLabel* label, QChar glyph, int size);
    void SetIcon(QPushButton* button, QChar glyph, int size);

private:
    IconHelper();

    static IconHelper* _instance;
    QFont m_iconFont;
};

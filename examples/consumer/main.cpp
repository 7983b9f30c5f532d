// A client's start: its application object, the skin and the language of the
// settings, then a frameless dialog of the library. Exits 0 when the dialog
// shows frameless with its texts in words, 1 otherwise (naming what is wrong).
#include "foundation/Applicatioin.h"
#include "foundation/VADEvuzore.h"
#include "framework/CLogout.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>

#include <cstdio>

int main(int argc, char** argv)
{
    DURID::Applicatioin app(argc, argv);
    // The client runs in its application folder: settings and style sheets
    // are read from the working folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    VADEvuzore::initSkin();
    const QString language = VADEvuzore::initLanguage();

    CLogout dialog;
    dialog.show();
    QCoreApplication::processEvents();

    QStringList texts{dialog.GetTitle()};
    // What the user sees: the texts of the labels and buttons shown.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&dialog))
            texts << label->text();
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&dialog))
            texts << button->text();
    }

    int faults = 0;
    if (!dialog.isVisible() || !dialog.isWindow() || !(dialog.windowFlags() & Qt::FramelessWindowHint)) {
        std::fprintf(stderr, "the dialog is not shown as a frameless window\n");
        ++faults;
    }
    // A catalogue key ("K0511_Logout") means the catalogue was not loaded.
    static const QRegularExpression key(QStringLiteral("\\bK\\d{4}_"));
    int words = 0;
    for (const QString& text : qAsConst(texts)) {
        if (key.match(text).hasMatch()) {
            std::fprintf(stderr, "untranslated text: %s\n", qPrintable(text));
            ++faults;
        } else if (!text.trimmed().isEmpty()) {
            ++words;
        }
    }
    if (words < 3) {
        std::fprintf(stderr, "the dialog shows no texts\n");
        ++faults;
    }
    std::printf("language %s, texts: %s\n", qPrintable(language), qPrintable(texts.join(QStringLiteral(" | "))));
    return faults == 0 ? 0 : 1;
}

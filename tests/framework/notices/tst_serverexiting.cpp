// DURID::ServerExiting: the form's texts unless given others, and its window.
#include "support/BrennixTest.h"

#include "framework/notices/ServerExiting.h"

#include <QFile>
#include <QLabel>

// The cases share no fixture: each builds its own notice on the stack, so a window goes with its
// case. What does reach further is the style sheet in grab(), which is set on the application.
class tst_ServerExiting : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void window();
    void grab();
};

void tst_ServerExiting::texts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Null strings stand for "nothing given". This row leaves both labels to the form's own texts
    // and the next one leaves only the text, so title and text must fall back independently of
    // each other.
    QTest::newRow("form texts") << QString() << QString();
    QTest::newRow("title only") << QStringLiteral("Server") << QString();
    QTest::newRow("both") << QStringLiteral("Server") << QStringLiteral("The server stops in 30 seconds.");
}

void tst_ServerExiting::texts()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    DURID::ServerExiting notice(title, text);
    // The expected fallback is looked up at run time instead of being spelled out. With no
    // translation installed translate() hands back the key itself, so the comparison does not hang
    // on a language.
    const QString formTitle = QCoreApplication::translate("ServerExiting", "K4602_LbTitle");
    const QString formText = QCoreApplication::translate("ServerExiting", "K4603_LbInfo");
    QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("LbTitle"))->text(), title.isEmpty() ? formTitle : title);
    QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("LbText"))->text(), text.isEmpty() ? formText : text);
}

void tst_ServerExiting::window()
{
    // Braces are needed here: with parentheses the two QString() would be read as parameter types
    // and the line would declare a function.
    DURID::ServerExiting notice{QString(), QString()};
    QVERIFY(!notice.parent());
    // Equal minimum and maximum sizes are what make the window a fixed 290 by 100.
    QCOMPARE(notice.minimumSize(), QSize(290, 100));
    QCOMPARE(notice.maximumSize(), QSize(290, 100));
    const Qt::WindowFlags flags = notice.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // Window types share bits, and Qt::SplashScreen holds all those of Qt::Tool, so testFlag()
    // would accept it too. Masking out the type and comparing it is exact.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(notice.testAttribute(Qt::WA_AlwaysStackOnTop));
    QVERIFY(notice.findChild<QLabel*>(QStringLiteral("LbText"))->wordWrap());
    QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("LbIcon"))->minimumSize(), QSize(20, 20));
}

void tst_ServerExiting::grab()
{
    QFile sheet(BrennixTest::workingFolder() + QStringLiteral("/res/default/qss/default.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // The sheet is set before the notice is made and shown, so the picture has the skin's colours.
    // It applies to the whole application, hence the reset at the end.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    DURID::ServerExiting notice(QStringLiteral("Server"), QStringLiteral("The management server is shutting down."));
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    BrennixTest::grabToPng(&notice, QStringLiteral("server-exiting"));
    const QImage picture = notice.grab().toImage();
    // The ground is judged over the whole picture; the loop then looks for drawing inside each
    // label's own area, and the label's name becomes the message of a failure.
    QVERIFY(BrennixTest::isDark(BrennixTest::groundColour(picture, picture.rect())));
    for (const char* name : {"LbTitle", "LbText"})
        QVERIFY2(BrennixTest::drawsIn(picture, BrennixTest::areaOf(&notice, notice.findChild<QLabel*>(QLatin1String(name)))), name);
    qApp->setStyleSheet(QString());
}

BRENNIX_TEST_MAIN(tst_ServerExiting)
#include "tst_serverexiting.moc"

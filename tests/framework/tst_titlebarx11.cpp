// The main window's title bar as a user meets it on a plain X server: every
// button that shows only an image says what it does, and a button whose
// menu was open looks hovered afterwards only with the pointer over it.
#include "support/BrennixTest.h"
#include "support/XServer.h"

#include "MainWindowFixtures.h"

#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace MainWindowFixtures;

// Each data row gets a new window from init, so tool tips, menus and hover state never carry over
// between rows. The tool tip test only reads properties, while the hover test moves the real
// pointer.
class tst_TitleBarX11 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void imageButtonsHaveToolTips_data();
    void imageButtonsHaveToolTips();
    void hoverEndsWithTheMenu_data();
    void hoverEndsWithTheMenu();

private:
    TestMainWindow* m_main = nullptr;
};

void tst_TitleBarX11::init()
{
    m_main = new TestMainWindow;
    m_main->setGeometry(0, 0, 1200, 800);
    m_main->show();
    // If the window does not come up in time, the check fails here and the test function is not
    // run for this row.
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void tst_TitleBarX11::cleanup()
{
    delete m_main;
    m_main = nullptr;
}

void tst_TitleBarX11::imageButtonsHaveToolTips_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tip");
    // Without a loaded translation translate returns the key itself, so the expected tip has some
    // text either way.
    const auto text = [](const char* key) { return QCoreApplication::translate("QObject", key); };
    QTest::newRow("download") << "btnDownLoad" << text("K0069_strDownLoad");
    QTest::newRow("lock") << "btnLockInterface" << text("K4762_Lock");
    QTest::newRow("minimise") << "btnMinimize" << text("K0072_Str_MinWindow");
    QTest::newRow("maximise") << "btnMaximize" << text("K0071_strMaximize");
    QTest::newRow("close") << "btnClose" << text("K0070_Close");
    QTest::newRow("recall") << "btnrecall" << text("K9001_RecallPage");
    QTest::newRow("cloud") << "btncloud" << text("K9004_Cloud");
    QTest::newRow("account menu") << "m_btnAccountInfo" << text("K9002_Account");
    QTest::newRow("settings menu") << "m_btnSetting" << text("K9003_Settings");
}

void tst_TitleBarX11::imageButtonsHaveToolTips()
{
    QFETCH(QString, button);
    QFETCH(QString, tip);
    auto* widget = m_main->findChild<QPushButton*>(button);
    QVERIFY(widget);
    QVERIFY(widget->text().isEmpty());
    QCOMPARE(widget->toolTip(), tip);
    // Two empty strings would pass the comparison above, so a missing text has to be ruled out
    // separately.
    QVERIFY(!tip.isEmpty());
    QCOMPARE(widget->toolTipDuration(), 10000);
}

void tst_TitleBarX11::hoverEndsWithTheMenu_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("account menu, Escape") << "m_btnAccountInfo" << true;
    QTest::newRow("account menu, click elsewhere") << "m_btnAccountInfo" << false;
    QTest::newRow("settings menu, Escape") << "m_btnSetting" << true;
}

void tst_TitleBarX11::hoverEndsWithTheMenu()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (Xvfb) for a real pointer");
    QFETCH(QString, button);
    QFETCH(bool, byEscape);
    auto* widget = m_main->findChild<QPushButton*>(button);
    QVERIFY(widget && widget->menu());
    widget->menu()->addAction(QStringLiteral("entry"));
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
    // The button must really be hovered first; otherwise the final check would pass without
    // testing anything.
    QTRY_VERIFY(widget->underMouse());

    // While the menu is open the pointer leaves the button, then the menu closes.
    const QPoint away = m_main->mapToGlobal(QPoint(600, 400));
    QMenu* menu = widget->menu();
    QTimer poll;
    // Clicking a button with a menu runs the menu in its own event loop and returns only once it
    // closes. The timer fires inside that loop, so it has to be started before the click.
    connect(&poll, &QTimer::timeout, menu, [&]() {
        if (!menu->isVisible())
            return;
        // Stops first so the steps run once, then moves the pointer away before closing, so the
        // menu closes with the pointer already off the button.
        poll.stop();
        QCursor::setPos(away);
        if (byEscape)
            QTest::keyClick(menu, Qt::Key_Escape);
        else
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->mapFromGlobal(away));
    });
    poll.start(10);
    QTest::mouseClick(widget, Qt::LeftButton);
    QTRY_VERIFY(!menu->isVisible());
    // Lets further events run before the hover state is read, so the check sees where it settles.
    QVERIFY(BrennixTest::runEventsPast(20));
    QVERIFY(!widget->underMouse());
}

BRENNIX_TEST_MAIN_X11_WITH(TestApplication, tst_TitleBarX11)
#include "tst_titlebarx11.moc"

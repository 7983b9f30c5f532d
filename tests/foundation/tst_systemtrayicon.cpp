// The tray icon: its tool tip and icon, and the event codes the client acts
// on (0 show, 1 hide, 2 quit) from a double click and from the menu, whose
// window item follows the main window's visibility.
#include "support/BrennixTest.h"

#include "foundation/SystemTrayIcon.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>

namespace {

// What chooseWhenShown saw in the menu. The callback writes through a pointer, so the object must
// live until the menu has closed. If no menu shows, items stays 0 and the count check in menu()
// fails.
struct MenuSeen
{
    QStringList data;
    int items = 0;
};

// Chooses the menu item with that data as soon as the menu shows.
void chooseWhenShown(const QString& data, MenuSeen* seen)
{
    // Has to be called before the menu opens: the test reads the result directly after
    // trayiconActivated returns, so the choice must happen while that call is running.
    BrennixTest::whenShown(QStringLiteral("SystemTrayMenu"), [data, seen](QWidget* widget) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (!menu)
            return;
        const QList<QAction*> actions = menu->actions();
        seen->items = actions.size();
        for (QAction* action : actions) {
            seen->data << action->data().toString();
            // The loop goes on after a match, so that the data of all items is recorded. An empty
            // string matches neither "hide" nor "quit", and the menu is then closed without a
            // choice.
            if (action->data().toString() == data)
                action->trigger();
        }
        // Triggering an action from code doesn't close a menu, so it is closed here in either
        // case.
        menu->close();
    });
}

} // namespace

class tst_SystemTrayIcon : public QObject
{
    Q_OBJECT
private slots:
    void activation_data();
    void activation();
    void menu_data();
    void menu();
    void unknownMenuData();
    void toolTipAndIcon_data();
    void toolTipAndIcon();
    void showIcon();
};

void tst_SystemTrayIcon::activation_data()
{
    QTest::addColumn<int>("reason");
    // The expected codes are a list, so that no signal, one signal and a repeated signal can be
    // told apart.
    QTest::addColumn<QList<int>>("events");
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << QList<int>{0};
    QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << QList<int>();
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << QList<int>();
    QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << QList<int>();
}

void tst_SystemTrayIcon::activation()
{
    QFETCH(int, reason);
    QFETCH(QList<int>, events);
    QWidget window;
    SystemTrayIcon tray(&window);
    QSignalSpy spy(&tray, &SystemTrayIcon::onTrayIconEvent);
    // The slot is called directly, so the test needs no real click in a system tray.
    tray.trayiconActivated(QSystemTrayIcon::ActivationReason(reason));
    QList<int> emitted;
    // qAsConst keeps the range loop from detaching, and so copying, the spy's list.
    for (const QList<QVariant>& arguments : qAsConst(spy))
        emitted << arguments.at(0).toInt();
    QCOMPARE(emitted, events);
}

void tst_SystemTrayIcon::menu_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("choose");
    // The data expected for the first item, whatever the row chooses: a visible window offers
    // "hide", any other parent "show". In the event column, -1 stands for no signal.
    QTest::addColumn<QString>("windowItem");
    QTest::addColumn<int>("event");
    QTest::newRow("visible window, hide") << "visible" << "hide" << "hide" << 1;
    QTest::newRow("hidden window, show") << "hidden" << "show" << "show" << 0;
    QTest::newRow("parent not a widget counts as hidden") << "object" << "show" << "show" << 0;
    QTest::newRow("visible window, quit") << "visible" << "quit" << "hide" << 2;
    QTest::newRow("hidden window, quit") << "hidden" << "quit" << "show" << 2;
    QTest::newRow("dismissed") << "visible" << "" << "hide" << -1;
}

void tst_SystemTrayIcon::menu()
{
    QFETCH(QString, parent);
    QFETCH(QString, choose);
    QFETCH(QString, windowItem);
    QFETCH(int, event);
    QWidget window;
    QObject plain;
    if (parent == QLatin1String("visible")) {
        window.show();
        // The window item depends on visibility, so the menu is opened only after the window is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    SystemTrayIcon tray(parent == QLatin1String("object") ? &plain : static_cast<QObject*>(&window));
    QSignalSpy spy(&tray, &SystemTrayIcon::onTrayIconEvent);
    MenuSeen seen;
    chooseWhenShown(choose, &seen);
    tray.trayiconActivated(QSystemTrayIcon::Context);

    QCOMPARE(seen.items, 2);
    // Comparing whole lists also fixes the order: the window item first, then "quit".
    QCOMPARE(seen.data, (QStringList{windowItem, QStringLiteral("quit")}));
    if (event < 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toInt(), event);
    }
    // The menu is gone once it closed.
    const QList<QWidget*> widgets = QApplication::topLevelWidgets();
    // A menu that was only hidden would still be among the top-level widgets, so this checks that
    // it was deleted.
    for (QWidget* widget : widgets)
        QVERIFY(widget->objectName() != QLatin1String("SystemTrayMenu"));
}

void tst_SystemTrayIcon::unknownMenuData()
{
    QWidget window;
    SystemTrayIcon tray(&window);
    QSignalSpy spy(&tray, &SystemTrayIcon::onTrayIconEvent);
    QAction other(QStringLiteral("other"), nullptr);
    // Neither data that no menu item uses nor a null action may lead to an event.
    other.setData(QStringLiteral("minimise"));
    tray.trayiconMenuTriggered(&other);
    tray.trayiconMenuTriggered(nullptr);
    QCOMPARE(spy.count(), 0);
}

void tst_SystemTrayIcon::toolTipAndIcon_data()
{
    QTest::addColumn<QByteArray>("customIni");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("default name") << QByteArray() << "Ostrelle";
    QTest::newRow("installation's name") << QByteArray("[Basic]\nOstrelle=Site Monitor\n") << "Site Monitor";
}

void tst_SystemTrayIcon::toolTipAndIcon()
{
    QFETCH(QByteArray, customIni);
    QFETCH(QString, toolTip);
    const QString file = QDir::current().filePath(QStringLiteral("custom.ini"));
    // Clears what an earlier row may have left when a failed check ended it before its own removal
    // at the end.
    QFile::remove(file);
    if (!customIni.isEmpty())
        QVERIFY(BrennixTest::writeFile(file, customIni));
    QWidget window;
    // The tray icon is made after custom.ini is in place, because the tool tip is checked without
    // any further call that would set it.
    SystemTrayIcon tray(&window);
    // The QSystemTrayIcon is reached as a child object, so it has to stay below SystemTrayIcon in
    // the object tree.
    auto* icon = tray.findChild<QSystemTrayIcon*>();
    QVERIFY(icon);
    QCOMPARE(icon->toolTip(), toolTip);
    QVERIFY(!icon->icon().isNull());
    QVERIFY(icon->isVisible());
    QFile::remove(file);
}

void tst_SystemTrayIcon::showIcon()
{
    QWidget window;
    SystemTrayIcon tray(&window);
    auto* icon = tray.findChild<QSystemTrayIcon*>();
    QVERIFY(icon);
    tray.ShowIcon(false);
    QVERIFY(!icon->isVisible());
    tray.ShowIcon(true);
    QVERIFY(icon->isVisible());
}

BRENNIX_TEST_MAIN(tst_SystemTrayIcon)
#include "tst_systemtrayicon.moc"

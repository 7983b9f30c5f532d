// Screen numbers persist in "Config.ini", new screens take the lowest free
// number and disconnected screens give theirs up.
#include "support/BrennixTest.h"

#include "foundation/IniSettings.h"
#include "framework/IVMSScreenManager.h"
#include "framework/ScreenTester.h"

#include <QFile>
#include <QHBoxLayout>
#include <QScreen>
#include <QSignalSpy>

using Numbers = QMap<QString, int>;

namespace {

// Makes a record as a screen source would deliver it. The index is left alone because LoadScreens
// hands the numbers out; testerShowsTheNumber, which uses no manager, sets it by hand.
VMSScreen fakeScreen(const QString& id, const QRect& geometry = QRect())
{
    VMSScreen screen;
    screen.id = id;
    screen.geometry = geometry;
    screen.width = geometry.width();
    screen.height = geometry.height();
    return screen;
}

// Flattens the manager's records into id to number. A QMap compares by content, so the order in
// which the manager lists its screens plays no part in the comparisons.
Numbers numbersOf(IVMSScreenManager& manager)
{
    Numbers numbers;
    for (const auto& entry : manager.GetScreens())
        numbers.insert(entry.first, entry.second.index);
    return numbers;
}

// Reads "Config.ini" through an IniSettings of its own, so a test sees what was stored and not
// what the manager holds in memory. An entry that is no number would come out as 0, which no
// expected map contains.
Numbers storedNumbers()
{
    IniSettings config(QStringLiteral("Config.ini"));
    Numbers numbers;
    const QStringList keys = config.childKeys(QStringLiteral("screen"));
    for (const QString& key : keys)
        numbers.insert(key, config.value(QStringLiteral("screen/") + key).toInt());
    return numbers;
}

} // namespace

class tst_IVMSScreenManager : public QObject
{
    Q_OBJECT
private:
    std::vector<VMSScreen> m_connected;
    void useFakes(IVMSScreenManager& manager)
    {
        // The lambda returns a copy of m_connected as it is at the moment of the call. A test can
        // therefore change the list and load again without setting the source a second time.
        manager.SetScreenSource([this]() { return m_connected; });
    }
    // Replaces the whole list with screens side by side, 1920 x 1080 each: the first at x = 0, the
    // second at 1920, the third at 3840. Equal ids are kept as separate entries, and a geometry
    // set by hand earlier is lost.
    void connectScreens(const QStringList& ids)
    {
        m_connected.clear();
        int x = 0;
        for (const QString& id : ids) {
            m_connected.push_back(fakeScreen(id, QRect(x, 0, 1920, 1080)));
            x += 1920;
        }
    }
private slots:
    void init();
    void numbering_data();
    void numbering();
    void numbersSurviveARestart();
    void specialIdsSurviveARestart();
    void recordsStayInPlace();
    void renumberingAsScreensComeAndGo();
    void lookups();
    void virtualDeskCoversTheScreens();
    void idOfARealScreen();
    void geometryChangeReloads();
    void realScreensLoad();
    void fullscreenAlreadyFullScreen();
    void fullscreenAndBack();
    void backIntoTheLayout();
    void testerShowsTheNumber();
};

void tst_IVMSScreenManager::init()
{
    // Qt Test calls init before every test function and every data row, so numbers stored by one
    // row can't reach the next.
    QFile::remove(QStringLiteral("Config.ini"));
    m_connected.clear();
}

void tst_IVMSScreenManager::numbering_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("connected");
    // One map serves twice: it is compared with the manager's numbers and with those in the file,
    // so the two must agree after a load.
    QTest::addColumn<Numbers>("expected");
    // The source lists the HDMI screen first, yet the DP screen gets 1, because new screens are
    // numbered in the order of their ids.
    QTest::newRow("first run, id order")
        << QByteArray() << QStringList{"DEL-U24-HDMI-2", "DEL-U24-DP-1"}
        << Numbers{{"DEL-U24-DP-1", 1}, {"DEL-U24-HDMI-2", 2}};
    QTest::newRow("stored numbers kept")
        << QByteArray("[screen]\nA-m-1=2\nB-m-2=1\n") << QStringList{"A-m-1", "B-m-2"}
        << Numbers{{"A-m-1", 2}, {"B-m-2", 1}};
    // B-m-2 gets 1 and not 3: the search starts at 1 and not behind the highest stored number.
    QTest::newRow("new screen takes lowest free")
        << QByteArray("[screen]\nA-m-1=2\n") << QStringList{"A-m-1", "B-m-2"}
        << Numbers{{"A-m-1", 2}, {"B-m-2", 1}};
    // A-m-1 comes first by id but must not take 1, since B-m-2 has it stored. All stored numbers
    // have to be known before the first new one is given out.
    QTest::newRow("not a number counts as none")
        << QByteArray("[screen]\nA-m-1=left\nB-m-2=1\n") << QStringList{"A-m-1", "B-m-2"}
        << Numbers{{"A-m-1", 2}, {"B-m-2", 1}};
    // A duplicate is not repaired: both screens keep 1, and the newcomer gets 2 as the lowest
    // number nobody holds.
    QTest::newRow("same stored number kept by both")
        << QByteArray("[screen]\nA-m-1=1\nB-m-2=1\n") << QStringList{"A-m-1", "B-m-2", "C-m-3"}
        << Numbers{{"A-m-1", 1}, {"B-m-2", 1}, {"C-m-3", 2}};
    // B-m-2 stays 2 although 1 becomes free. Screens that remain are not moved up.
    QTest::newRow("disconnected screen loses its entry")
        << QByteArray("[screen]\nA-m-1=1\nB-m-2=2\n") << QStringList{"B-m-2"}
        << Numbers{{"B-m-2", 2}};
    QTest::newRow("equal ids are one record")
        << QByteArray() << QStringList{"A-m-1", "A-m-1"} << Numbers{{"A-m-1", 1}};
    // The file says [Screen] while the lookup asks for "screen", so the group name has to match
    // whatever its case.
    QTest::newRow("group spelled by hand")
        << QByteArray("[Screen]\nA-m-1=3\n") << QStringList{"A-m-1"} << Numbers{{"A-m-1", 3}};
    QTest::newRow("no screens") << QByteArray("[screen]\nA-m-1=1\n") << QStringList{} << Numbers{};
}

void tst_IVMSScreenManager::numbering()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, connected);
    QFETCH(Numbers, expected);
    // An empty QByteArray means that no file is written at all, which is the state of a first run.
    if (!stored.isEmpty())
        QVERIFY(BrennixTest::writeFile(QStringLiteral("Config.ini"), stored));
    IVMSScreenManager manager;
    useFakes(manager);
    connectScreens(connected);
    QSignalSpy changed(&manager, &IVMSScreenManager::OnScreensChanged);
    // LoadScreens returns the number of records and not of screens delivered: two screens with the
    // same id give 1.
    QCOMPARE(manager.LoadScreens(), expected.size());
    // One signal covers the whole load, however many screens it brings, and it is sent for an
    // empty list too.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(numbersOf(manager), expected);
    QCOMPARE(storedNumbers(), expected);
}

void tst_IVMSScreenManager::numbersSurviveARestart()
{
    connectScreens({"A-m-1", "B-m-2"});
    {
        // The inner scope destroys the first manager before the second one is made, so the
        // settings file is the one thing they share.
        IVMSScreenManager first;
        useFakes(first);
        first.LoadScreens();
    }
    connectScreens({"B-m-2", "A-m-1"});
    IVMSScreenManager second;
    useFakes(second);
    second.LoadScreens();
    QCOMPARE(numbersOf(second), (Numbers{{"A-m-1", 1}, {"B-m-2", 2}}));
}

void tst_IVMSScreenManager::specialIdsSurviveARestart()
{
    // The ids become keys in the ini file, where a slash separates groups and where backslash,
    // percent and space may need escaping. Each id must be read back exactly as it was written, or
    // its screen would count as new.
    const QString slash = QStringLiteral("ACME-View/Pro 24-DP 1");
    const QString other = QStringLiteral("A\\B-100%-x");
    connectScreens({slash, other});
    {
        IVMSScreenManager first;
        useFakes(first);
        first.LoadScreens();
    }
    IVMSScreenManager second;
    useFakes(second);
    // The source order is turned round and a third screen added. Numbers 1 and 2 are still held by
    // the stored ids, so Z-z-z gets 3.
    connectScreens({other, slash, QStringLiteral("Z-z-z")});
    second.LoadScreens();
    QCOMPARE(numbersOf(second), (Numbers{{slash, 1}, {other, 2}, {"Z-z-z", 3}}));
}

void tst_IVMSScreenManager::recordsStayInPlace()
{
    // Callers may hold on to the pointer from GetScreen. While its screen stays connected, a
    // reload must update that record where it is and not build a new one.
    IVMSScreenManager manager;
    useFakes(manager);
    connectScreens({"A-m-1", "B-m-2"});
    manager.LoadScreens();
    VMSScreen* held = manager.GetScreen(2);
    m_connected[1].geometry = QRect(0, 1080, 1280, 1024);
    connectScreens({"B-m-2"});
    // Set after connectScreens, which has just rebuilt the list with B-m-2 at x = 0.
    m_connected[0].geometry = QRect(0, 1080, 1280, 1024);
    manager.LoadScreens();
    QCOMPARE(manager.GetScreen(QStringLiteral("B-m-2")), held);
    QCOMPARE(held->geometry, QRect(0, 1080, 1280, 1024));
    QCOMPARE(held->index, 2);
}

// Follows one manager through four loads: A, B and C get 1, 2 and 3; without A its number is free
// and its key gone from the file; D then takes 1 while B and C keep 2 and 3.
void tst_IVMSScreenManager::renumberingAsScreensComeAndGo()
{
    IVMSScreenManager manager;
    useFakes(manager);
    connectScreens({"A-m-1", "B-m-2"});
    manager.LoadScreens();
    connectScreens({"A-m-1", "B-m-2", "C-m-3"});
    manager.LoadScreens();
    QCOMPARE(numbersOf(manager), (Numbers{{"A-m-1", 1}, {"B-m-2", 2}, {"C-m-3", 3}}));
    connectScreens({"B-m-2", "C-m-3"});
    manager.LoadScreens();
    QVERIFY(!storedNumbers().contains("A-m-1"));
    connectScreens({"B-m-2", "C-m-3", "D-m-4"});
    manager.LoadScreens();
    QCOMPARE(numbersOf(manager), (Numbers{{"B-m-2", 2}, {"C-m-3", 3}, {"D-m-4", 1}}));
    QCOMPARE(storedNumbers(), numbersOf(manager));
}

void tst_IVMSScreenManager::lookups()
{
    IVMSScreenManager manager;
    useFakes(manager);
    connectScreens({"A-m-1", "B-m-2", "C-m-3"});
    manager.LoadScreens();

    QVERIFY(!manager.GetScreen(5));
    QCOMPARE(manager.GetScreen(2)->id, QStringLiteral("B-m-2"));
    QCOMPARE(manager.GetScreen(QStringLiteral("C-m-3"))->index, 3);
    QVERIFY(!manager.GetScreen(QStringLiteral("absent")));
    // The cast picks the widget overload of GetScreen, which answers a null widget with null.
    QVERIFY(!manager.GetScreen(static_cast<QWidget*>(nullptr)));

    QWidget window;
    // The window starts at x = 2020, inside the second screen, which spans 1920 to 3839. It is
    // never shown; its geometry is enough for the lookup.
    window.setGeometry(1920 + 100, 100, 400, 300);
    QCOMPARE(manager.GetScreen(&window)->id, QStringLiteral("B-m-2"));
    // This window ends at -801 in both directions and touches no screen, so there is no
    // nearest-screen fallback.
    window.setGeometry(-900, -900, 100, 100);
    QVERIFY(!manager.GetScreen(&window));

    std::vector<VMSScreen> copies;
    QCOMPARE(manager.GetScreens(copies), 3);
    QCOMPARE(copies.front().id, QStringLiteral("A-m-1"));
    QCOMPARE(copies.back().geometry, QRect(3840, 0, 1920, 1080));
}

void tst_IVMSScreenManager::virtualDeskCoversTheScreens()
{
    IVMSScreenManager manager;
    useFakes(manager);
    connectScreens({"A-m-1", "B-m-2"});
    manager.LoadScreens();
    QCOMPARE(manager.VirtualDesk(), QRect(0, 0, 3840, 1080));
}

void tst_IVMSScreenManager::idOfARealScreen()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("the screen's maker, model and name are known for the offscreen platform only");
    // The offscreen screen names no maker, model or port.
    QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(IVMSScreenManager::GenerateQScreenId(screen), QStringLiteral("*-*"));
    QCOMPARE(IVMSScreenManager::GenerateQScreenId(nullptr), QString());
    // It is the screen's key in the settings, numbered 1.
    IVMSScreenManager manager;
    // No screen source is set here, so the load takes the application's own screens.
    manager.LoadScreens();
    QCOMPARE(storedNumbers(), (Numbers{{QStringLiteral("*-*"), 1}}));
}

void tst_IVMSScreenManager::geometryChangeReloads()
{
    // A monitor re-arranged (xrandr, a new resolution) changes only the
    // screen's geometry; the registry follows with the number kept.
    IVMSScreenManager manager;
    useFakes(manager);
    connectScreens({"A-m-1", "B-m-2"});
    manager.LoadScreens();
    // Created after the first load, so it counts the reload alone.
    QSignalSpy changed(&manager, &IVMSScreenManager::OnScreensChanged);
    m_connected[1].geometry = QRect(0, 1080, 2560, 1440);
    QScreen* screen = QGuiApplication::primaryScreen();
    // The signal is sent by hand because the real screen doesn't change. The count is checked
    // right after it with no event loop in between, so the reload has to run inside the signal.
    emit screen->geometryChanged(screen->geometry());
    QCOMPARE(changed.count(), 1);
    VMSScreen* moved = manager.GetScreen(2);
    QVERIFY(moved);
    QCOMPARE(moved->id, QStringLiteral("B-m-2"));
    QCOMPARE(moved->geometry, QRect(0, 1080, 2560, 1440));
    // The desk is the rectangle round both screens: the wider one gives 2560, and 1080 + 1440
    // stacked give 2520.
    QCOMPARE(manager.VirtualDesk(), QRect(0, 0, 2560, 2520));
}

void tst_IVMSScreenManager::realScreensLoad()
{
    IVMSScreenManager manager;
    QCOMPARE(manager.LoadScreens(), QGuiApplication::screens().size());
    VMSScreen* first = manager.GetScreen(1);
    QVERIFY(first);
    QCOMPARE(first->geometry, QGuiApplication::primaryScreen()->geometry());
    QCOMPARE(first->width, QGuiApplication::primaryScreen()->size().width());
    QCOMPARE(manager.VirtualDesk(), QGuiApplication::primaryScreen()->virtualGeometry());
}

void tst_IVMSScreenManager::fullscreenAlreadyFullScreen()
{
    QWidget parent;
    auto* child = new QWidget(&parent);
    QCOMPARE(IVMSScreenManager::FullscreenWidget(nullptr, nullptr), nullptr);
    // Without a parent the child is a window of its own and nobody else deletes it, hence the
    // delete at the end.
    child->setParent(nullptr);
    child->showFullScreen();
    QWidget* before = child->parentWidget();
    // A widget that is full screen already is left as it is; the call just returns its parent,
    // which is null here.
    QCOMPARE(IVMSScreenManager::FullscreenWidget(child, nullptr), before);
    QVERIFY(child->isFullScreen());
    delete child;
}

void tst_IVMSScreenManager::fullscreenAndBack()
{
    QWidget parent;
    auto* child = new QWidget(&parent);
    parent.show();
    VMSScreen screen = fakeScreen("A-m-1", QRect(0, 0, 800, 600));
    // The return value is the parent the widget had. The caller has to keep it, as
    // ExitFullscreenWidget needs it to put the widget back.
    QCOMPARE(IVMSScreenManager::FullscreenWidget(child, &screen), &parent);
    QVERIFY(child->isWindow());
    QVERIFY(child->isFullScreen());
    QVERIFY(child->windowFlags() & Qt::WindowStaysOnTopHint);
    IVMSScreenManager::ExitFullscreenWidget(child, &parent);
    QCOMPARE(child->parentWidget(), &parent);
    QVERIFY(!child->isWindow());
    QVERIFY(!child->isFullScreen());
}

void tst_IVMSScreenManager::backIntoTheLayout()
{
    QWidget parent;
    auto* layout = new QHBoxLayout(&parent);
    auto* left = new QWidget(&parent);
    auto* video = new QWidget(&parent);
    auto* right = new QWidget(&parent);
    layout->addWidget(left);
    layout->addWidget(video);
    layout->addWidget(right);
    parent.show();
    QCOMPARE(IVMSScreenManager::FullscreenWidget(video, nullptr), &parent);
    // Going full screen takes the widget out of the layout. The way back gets just the widget and
    // its parent, so position 1 has to be remembered between the two calls; appending it would
    // give 2.
    QCOMPARE(layout->indexOf(video), -1);
    IVMSScreenManager::ExitFullscreenWidget(video, &parent);
    QCOMPARE(layout->indexOf(video), 1);
    QCOMPARE(layout->count(), 3);
}

void tst_IVMSScreenManager::testerShowsTheNumber()
{
    VMSScreen screen = fakeScreen("A-m-1", QRect(0, 0, 800, 600));
    screen.index = 7;
    // Run lets the tester delete itself after a while, so a QPointer is used to notice when it is
    // gone.
    QPointer<ScreenTester> tester = new ScreenTester(&screen);
    QCOMPARE(tester->size(), QSize(300, 300));
    QVERIFY(!tester->isVisible());
    tester->Run();
    QVERIFY(tester->isVisible());
    // The tester stands 100 pixels from the left and bottom edges: the last row of a 600 pixel
    // screen is 599, less the margin of 100 and the height of 300 gives y = 199.
    QCOMPARE(tester->pos(), QPoint(100, 599 - 100 - 300));
    const QImage image = tester->grab().toImage();
    BrennixTest::grabToPng(tester, QStringLiteral("screentester"));
    QCOMPARE(image.pixel(5, 5), QColor(Qt::black).rgb());
    // Looks for one pixel that isn't black in the middle third of the image, 100 to 199 each way.
    // This holds whatever font draws the number.
    bool drawn = false;
    for (int x = 100; x < 200 && !drawn; ++x)
        for (int y = 100; y < 200 && !drawn; ++y)
            drawn = image.pixel(x, y) != QColor(Qt::black).rgb();
    QVERIFY2(drawn, "the number is drawn");
    QTRY_VERIFY_WITH_TIMEOUT(tester.isNull(), 4000);

    // With no screen to mark, Run leaves the tester hidden. This one lives on the stack and ends
    // with the test.
    ScreenTester none(nullptr);
    none.Run();
    QVERIFY(!none.isVisible());
}

BRENNIX_TEST_MAIN(tst_IVMSScreenManager)
#include "tst_ivmsscreenmanager.moc"

// The title-bar tiles: their pop-ups (load bars, account rows, entry lists),
// where a pop-up opens for each orientation, with and without a main window,
// that it outlives the window it was shown in, and the load pop-up's timers.
#include "support/BrennixTest.h"

#include "foundation/VADEvuzore.h"
#include "foundation/widgets/MenuButton.h"
#include "framework/AccountInfoWidget.h"
#include "framework/CommonInfoTile.h"
#include "framework/CpuMemWidget.h"
#include "framework/IconInfoWidget.h"
#include "framework/MachineLoadSampler.h"
#include "framework/MainWindowMask.h"
#include "sdk/dodazid/IVMSDataUSR.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>

#include <memory>

using DURID::CommonInfoTile;
using DURID::MachineLoadSampler;

namespace {

// Every read moves the counters on: processor busy at the set share, memory
// as set, the link carrying the set Mbit/s. The clock is real, as the tiles'
// timers are.
class LiveSource : public Platform::MachineLoadSource
{
public:
    LiveSource() { m_clock.start(); }

    bool systemTimes(Platform::SystemTimeSplit* out) override
    {
        // Counted before the failure check, here and in the other two reads, so that a case can
        // wait for failing reads too.
        ++timeReads;
        if (fail)
            return false;
        // The times add up like real counters, and the kernel time includes the idle time. With 30
        // per cent set, a read adds 30 user, 70 kernel and 70 idle: of 100 units 70 were idle, so
        // two readings in a row give 30.
        m_times.user += cpuPercent;
        m_times.kernel += 100 - cpuPercent;
        m_times.idle += 100 - cpuPercent;
        *out = m_times;
        return true;
    }
    bool memoryLoad(int* percent) override
    {
        ++memoryReads;
        if (fail)
            return false;
        *percent = memoryPercent;
        return true;
    }
    bool networkInterfaces(QList<Platform::NetInterface>* out) override
    {
        ++netReads;
        if (fail)
            return false;
        const qint64 now = tickCount();
        // One Mbit/s is 125000 octets a second, and the milliseconds since the last read give the
        // share of it. At 20 Mbit/s and 1300 ms that is 20 * 125000 * 1300 / 1000 = 3250000
        // octets.
        m_octets += quint64(linkMbps) * 125000 * quint64(now - m_lastNet) / 1000;
        m_lastNet = now;
        Platform::NetInterface entry;
        entry.name = "eth0";
        entry.type = 1;
        // With a link speed of 100, the Mbit/s set in linkMbps are at the same time the percentage
        // that the network bar has to show.
        entry.speedMbps = 100;
        entry.receivedOctets = m_octets;
        *out = {entry};
        return true;
    }
    // The start value has to equal the initial m_lastNet. The first network read then counts the
    // time since the source was made, not a jump of a million milliseconds.
    qint64 tickCount() override { return m_clock.elapsed() + 1000000; }

    int cpuPercent = 30;
    int memoryPercent = 60;
    int linkMbps = 20;
    bool fail = false;
    int timeReads = 0;
    int memoryReads = 0;
    int netReads = 0;

private:
    QElapsedTimer m_clock;
    Platform::SystemTimeSplit m_times;
    quint64 m_octets = 0;
    qint64 m_lastNet = 1000000;
};

// A top-level window carrying a mask is what the tiles take for a main window.
struct MainWindow
{
    explicit MainWindow(bool withMask = true)
        : window(new QWidget)
    {
        window->setGeometry(100, 50, 1000, 600);
        // The window is the mask's parent and deletes it, so the pointer need not be kept.
        if (withMask)
            new DURID::MainWindowMask(window);
    }
    // The QPointer is null if the window is already gone, and deleting null does nothing.
    ~MainWindow() { delete window.data(); }
    QPointer<QWidget> window;
};

// The position counts from the parent. The geometry is set after the type, because SetType()
// changes the width, and uses the same widths as the tile itself: 50 for the account, 30 for the
// others used here.
CommonInfoTile* makeTile(QWidget* parent, DURID::TileType type, QPoint at = QPoint(500, 10))
{
    auto* tile = new CommonInfoTile(parent);
    tile->SetType(type);
    tile->setGeometry(QRect(at, QSize(type == DURID::TileAccount ? 50 : 30, 30)));
    return tile;
}

// Sends the event straight to the tile, so the real cursor plays no part. The pop-up has opened by
// the time this returns.
void hover(QWidget* tile)
{
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(tile, &enter);
}

void unhover(QWidget* tile)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tile, &leave);
}

// The caller owns the object and has to Release() it.
IVMSDataUSR* makeUser(const QByteArray& name, int accountType, const QByteArray& loginTime)
{
    IVMSDataUSR* user = IVMSDataUSR::CreateObject();
    user->SetName(name.constData());
    user->SetAccountType(accountType);
    user->SetLoginTime(loginTime.constData());
    return user;
}

// A row consists of two labels under the same object name, the caption first and the value second.
// If there are not exactly two, a marker text comes back, so the comparison fails with something
// readable.
QString valueText(QWidget* popup, const char* row)
{
    const QList<QLabel*> labels = popup->findChildren<QLabel*>(QLatin1String(row));
    return labels.size() == 2 ? labels.at(1)->text() : QStringLiteral("<missing>");
}

QProgressBar* bar(QWidget* popup, const char* name)
{
    return popup->findChild<QProgressBar*>(QLatin1String(name));
}

} // namespace

// The cases drive the tiles by sent events and read the pop-ups by object name. Load tiles take
// their values from the one sampler of the process, which gets a new LiveSource before each case;
// the other tiles need just a user or some entries.
class tst_CommonInfoTile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void types_data();
    void types();
    void accountInfo();
    void accountTypes_data();
    void accountTypes();
    void accountNameFitsOrEndsElided_data();
    void accountNameFitsOrEndsElided();
    void entryListLayout();
    void entryListEnable();
    void otherTilesIgnoreListCalls();
    void placement_data();
    void placement();
    void placementWithoutMainWindow();
    void disabledTileShowsNoPopup();
    void popupOutlivesItsWindow();
    void popupDeletedElsewhere();
    void stickyModeHidesOutsideTheRegion_data();
    void stickyModeHidesOutsideTheRegion();
    void loadTimersFollowShowAndHide();
    void failedReadKeepsBars();
    void pictures();

private:
    // Shared with the sampler, so a case can change the load and read the counts while the timers
    // run.
    std::shared_ptr<LiveSource> m_source;
};

void tst_CommonInfoTile::initTestCase()
{
    // Several cases compare texts as shown, such as "Administrator" and the caption "User name:",
    // so the language must be fixed first.
    QVERIFY(VADEvuzore::initLanguage(QStringLiteral("English")));
}

void tst_CommonInfoTile::init()
{
    m_source = std::make_shared<LiveSource>();
    // A new source for each case starts its counts at zero, which loadTimersFollowShowAndHide()
    // relies on.
    MachineLoadSampler::instance()->setSource(m_source);
}

void tst_CommonInfoTile::cleanup()
{
    // The sampler outlives the cases, so it gives up its source here instead of reading on from
    // one whose case is over.
    MachineLoadSampler::instance()->setSource(nullptr);
    m_source.reset();
}

void tst_CommonInfoTile::types_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("popupClass");
    QTest::addColumn<int>("tileWidth");
    QTest::addColumn<QSize>("popupSize");
    QTest::newRow("machine load") << 0 << "DURID::CpuMemWidget" << 30 << QSize(200, 110);
    QTest::newRow("account") << 1 << "DURID::AccountInfoWidget" << 50 << QSize(300, 150);
    QTest::newRow("entry list") << 2 << "DURID::IconInfoWidget" << 30 << QSize(200, 40);
    // A type with no pop-up of its own gets the plain TileWidget. The -1 means that the tile keeps
    // its width, and the invalid size leaves the pop-up's size unchecked.
    QTest::newRow("plain") << 7 << "DURID::TileWidget" << -1 << QSize();
}

void tst_CommonInfoTile::types()
{
    QFETCH(int, type);
    QFETCH(int, tileWidth);
    QFETCH(QSize, popupSize);
    CommonInfoTile tile;
    // Taken before SetType(), as the plain type has to leave it unchanged.
    const int widthBefore = tile.width();
    tile.SetType(DURID::TileType(type));
    QCOMPARE(tile.objectName(), QStringLiteral("comminfotile"));
    QVERIFY(tile.popup());
    // QTEST compares with the named column of the current row, so popupClass needs no QFETCH.
    QTEST(QString::fromLatin1(tile.popup()->metaObject()->className()), "popupClass");
    // Hidden and without parent until the cursor first enters the tile.
    QVERIFY(!tile.popup()->parentWidget());
    QVERIFY(!tile.popup()->isVisible());
    QCOMPARE(tile.popup()->pos(), QPoint(0, 20));
    QCOMPARE(tile.width(), tileWidth < 0 ? widthBefore : tileWidth);
    if (popupSize.isValid())
        QCOMPARE(tile.popup()->size(), popupSize);
    if (type == 0) {
        QVERIFY(!tile.icon().isNull());
        QCOMPARE(tile.popup()->objectName(), QStringLiteral("wgtcpumem"));
        QCOMPARE(bar(tile.popup(), "prgCpu")->format(), QStringLiteral("CPU:%p%"));
        QCOMPARE(bar(tile.popup(), "prgMem")->format(), QStringLiteral("MEM:%p%"));
        QCOMPARE(bar(tile.popup(), "prgNet")->format(), QStringLiteral("Network:%p%"));
    }
}

void tst_CommonInfoTile::accountInfo()
{
    CommonInfoTile account;
    account.SetType(DURID::TileAccount);
    CommonInfoTile load;
    load.SetType(DURID::TileMachineLoad);

    // With no user the call must be harmless and the text stays empty.
    account.SetAccountInfo(nullptr);
    QCOMPARE(account.text(), QString());
    // Names are UTF-8 and shown as they are, never as markup.
    const QByteArray name = QStringLiteral("<b>Zoë</b> 管理").toUtf8();
    IVMSDataUSR* user = makeUser(name, 2, "2026-12-27 09:15:00");
    account.SetAccountInfo(user);
    // The same user goes to a tile of another type, which must not take the name over.
    load.SetAccountInfo(user);
    QCOMPARE(account.text(), QString::fromUtf8(name));
    QCOMPARE(load.text(), QString());
    QWidget* popup = account.popup();
    QCOMPARE(valueText(popup, "labelUsername"), QString::fromUtf8(name));
    QCOMPARE(valueText(popup, "labelUsertype"), QStringLiteral("Administrator"));
    QCOMPARE(valueText(popup, "labelLogintime"), QStringLiteral("2026-12-27 09:15:00"));
    // With automatic text detection a label would read the tags in this name as bold type; plain
    // text is what shows them as characters.
    for (QLabel* label : popup->findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(popup->findChildren<QLabel*>(QStringLiteral("labelUsername")).first()->text(),
             QStringLiteral("User name:"));
    // Released last, after both tiles and the pop-up's rows have been compared.
    user->Release();
}

void tst_CommonInfoTile::accountNameFitsOrEndsElided_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("fits");
    QTest::newRow("short name") << QByteArray("ann") << true;
    QTest::newRow("long name") << QByteArray("operator-of-the-night-shift") << false;
}

void tst_CommonInfoTile::accountNameFitsOrEndsElided()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, fits);
    CommonInfoTile tile;
    tile.SetType(DURID::TileAccount);
    // As the default skin pads the 50-pixel tile.
    tile.setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0 2px; }"));
    // Shown before the name is set: whether the name fits depends on the tile's real width and on
    // the padding from the sheet above.
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    IVMSDataUSR* user = makeUser(name, 2, "2026-12-27 09:15:00");
    tile.SetAccountInfo(user);
    // The creator's reference is given up before the checks, so the tile is read without the test
    // holding the user.
    user->Release();
    QCOMPARE(tile.text(), QString::fromUtf8(name));
    // The whole name as tool tip only where the tile shows less of it.
    QCOMPARE(tile.toolTip(), fits ? QString() : QString::fromUtf8(name));
    BrennixTest::grabToPng(&tile, QStringLiteral("accounttile-") + QString::fromLatin1(QTest::currentDataTag()));
    // Widening the tile to 400 makes room for the long name. The tool tip has to go by the resize
    // alone, with no second SetAccountInfo().
    tile.setFixedWidth(400);
    QCOMPARE(tile.toolTip(), QString());
}

void tst_CommonInfoTile::accountTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    QTest::newRow("super") << 1 << "Super administrator";
    QTest::newRow("administrator") << 2 << "Administrator";
    QTest::newRow("operator") << 3 << "Operator";
    // Type 4 has no text of its own. The tile showed an operator before, so that is what must
    // still be there.
    QTest::newRow("unknown keeps the row") << 4 << "Operator";
}

void tst_CommonInfoTile::accountTypes()
{
    QFETCH(int, type);
    CommonInfoTile tile;
    tile.SetType(DURID::TileAccount);
    // A first user of type 3 fills the row, which gives the unknown type something to keep.
    IVMSDataUSR* first = makeUser("a", 3, "");
    tile.SetAccountInfo(first);
    IVMSDataUSR* user = makeUser("b", type, "");
    tile.SetAccountInfo(user);
    QTEST(valueText(tile.popup(), "labelUsertype"), "shown");
    first->Release();
    user->Release();
}

void tst_CommonInfoTile::entryListLayout()
{
    CommonInfoTile tile;
    tile.SetType(DURID::TileEntryList);
    tile.SetIconSubnum(3);
    // The pop-up is 40 high to begin with, as types() checks; three sub-entries add 3 * 40, which
    // makes 160.
    QCOMPARE(tile.popup()->size(), QSize(200, 160));

    DURID::MenuButton* first = tile.addmainitem(QStringLiteral("Playback"));
    DURID::MenuButton* a = tile.addsubitem(QStringLiteral("By time"));
    DURID::MenuButton* b = tile.addsubitem(QStringLiteral("By event"));
    DURID::MenuButton* second = tile.addmainitem(QStringLiteral("Export"));
    // A sub-entry belongs to the main entry added last, so this one has to land below "Export" and
    // not behind "By event".
    DURID::MenuButton* c = tile.addsubitem(QStringLiteral("Clips"));

    // From the top: each main entry, its separator, its sub-entries.
    QLayout* layout = tile.popup()->layout();
    // Seven items: two main entries, a separator for each, and three sub-entries.
    QCOMPARE(layout->count(), 7);
    QCOMPARE(layout->itemAt(0)->widget(), first);
    QWidget* separator = layout->itemAt(1)->widget();
    // The pop-up was not shown, so the separator may not have been laid out yet. Either its
    // present height or its maximum may give the 2 pixels.
    QCOMPARE(separator->height() == 2 || separator->maximumHeight() == 2, true);
    QCOMPARE(separator->styleSheet(), QStringLiteral("border-top:1px solid red;"));
    QCOMPARE(layout->itemAt(2)->widget(), a);
    QCOMPARE(layout->itemAt(3)->widget(), b);
    QCOMPARE(layout->itemAt(4)->widget(), second);
    QCOMPARE(layout->itemAt(5)->widget()->maximumHeight(), 2);
    QCOMPARE(layout->itemAt(6)->widget(), c);

    // Outside sub-item mode a sub-entry is placed nowhere and is the caller's.
    CommonInfoTile flat;
    flat.SetType(DURID::TileEntryList);
    DURID::MenuButton* only = flat.addmainitem(QStringLiteral("Live"));
    std::unique_ptr<DURID::MenuButton> loose(flat.addsubitem(QStringLiteral("x")));
    // Just the main entry: there is no separator either outside sub-item mode.
    QCOMPARE(flat.popup()->layout()->count(), 1);
    QCOMPARE(flat.popup()->layout()->itemAt(0)->widget(), only);
    QVERIFY(!loose->parentWidget());
}

void tst_CommonInfoTile::entryListEnable()
{
    CommonInfoTile tile;
    tile.SetType(DURID::TileEntryList);
    tile.SetIconSubnum(1);
    DURID::MenuButton* main = tile.addmainitem(QStringLiteral("m"));
    DURID::MenuButton* sub = tile.addsubitem(QStringLiteral("s"));
    // The caller gives out the indices, and SetEnable() finds an entry by them.
    main->SetSubIndex(0);
    sub->SetSubIndex(1);

    tile.SetEnable(1, false);
    QVERIFY(main->isEnabled());
    QVERIFY(!sub->isEnabled());
    QVERIFY(tile.popup()->isEnabled());
    // Above the number of entries: nothing.
    tile.SetEnable(3, true);
    QVERIFY(!sub->isEnabled());
    tile.SetEnable(-1, false);
    // isEnabled() is false for every child of a disabled pop-up. isEnabledTo() leaves the pop-up
    // out, and so shows that -1 turned off the entries themselves as well.
    QVERIFY(!main->isEnabledTo(tile.popup()));
    QVERIFY(!sub->isEnabledTo(tile.popup()));
    QVERIFY(!tile.popup()->isEnabled());
    tile.SetEnable(-1, true);
    QVERIFY(main->isEnabled() && sub->isEnabled() && tile.popup()->isEnabled());

    // Outside sub-item mode the whole pop-up goes on and off.
    CommonInfoTile flat;
    flat.SetType(DURID::TileEntryList);
    DURID::MenuButton* entry = flat.addmainitem(QStringLiteral("e"));
    flat.SetEnable(0, false);
    QVERIFY(!flat.popup()->isEnabled());
    // The entry's own state is untouched; it is off merely because the pop-up around it is.
    QVERIFY(entry->isEnabledTo(flat.popup()));
}

void tst_CommonInfoTile::otherTilesIgnoreListCalls()
{
    CommonInfoTile tile;
    tile.SetType(DURID::TileAccount);
    // An entry list would grow to 160 here and be disabled by the next call. The account pop-up
    // has to keep its 300x150 and stay enabled.
    tile.SetIconSubnum(3);
    tile.SetEnable(-1, false);
    QCOMPARE(tile.popup()->size(), QSize(300, 150));
    QVERIFY(tile.popup()->isEnabled());
    // The entry is made with its text but put into no pop-up, so the case owns it and lets the
    // unique_ptr delete it.
    std::unique_ptr<DURID::MenuButton> loose(tile.addmainitem(QStringLiteral("x")));
    QVERIFY(!loose->parentWidget());
    QCOMPARE(loose->text(), QStringLiteral("x"));
}

void tst_CommonInfoTile::placement_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPoint>("expected");
    // Tile 30x30 at (500, 10) of the main window, pop-up 200x110.
    QTest::newRow("right") << 1 << QPoint(500 + 30 + 17, 10 - 3);
    // Centred means that half the difference in width goes to each side: (200 - 30) / 2 = 85, so x
    // is 415, and y is the tile's lower edge, 40.
    QTest::newRow("below, centred") << 2 << QPoint(500 - (200 - 30) / 2, 10 + 30);
    QTest::newRow("other values: below") << 9 << QPoint(500 - (200 - 30) / 2, 10 + 30);
    // Gives (415, -100): the pop-up is not pushed back into the window, although it begins above
    // its top edge.
    QTest::newRow("above, centred") << 0 << QPoint(500 - (200 - 30) / 2, 10 - 110);
    // Mirrors the first row: the same gap of 17 and 3 pixels up, here (283, 7) against (547, 7) on
    // the right.
    QTest::newRow("left") << 3 << QPoint(500 - 200 - 17, 10 - 3);
}

void tst_CommonInfoTile::placement()
{
    QFETCH(int, orientation);
    QFETCH(QPoint, expected);
    MainWindow main;
    CommonInfoTile* tile = makeTile(main.window, DURID::TileMachineLoad);
    tile->SetOrientation(DURID::Orientation(orientation));
    main.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.window));

    hover(tile);
    // The first hover makes the main window the pop-up's parent. Its position then counts from
    // that window, as the tile's does, which is why the expected points need no mapping.
    QCOMPARE(tile->popup()->parentWidget(), main.window.data());
    QVERIFY(tile->popup()->isVisible());
    QCOMPARE(tile->popup()->pos(), expected);
    unhover(tile);
    // In the default mode leaving the tile hides the pop-up at once, unlike mode 2 below.
    QVERIFY(!tile->popup()->isVisible());
}

void tst_CommonInfoTile::placementWithoutMainWindow()
{
    MainWindow plain(false);
    auto* container = new QWidget(plain.window);
    container->setGeometry(40, 20, 700, 100);
    // The tile is nested one level deeper, so its own position no longer equals its place in the
    // window; the pop-up has to go by mapped coordinates.
    CommonInfoTile* tile = makeTile(container, DURID::TileAccount, QPoint(100, 10));
    plain.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(plain.window));

    hover(tile);
    // A top-level pop-up placed in global coordinates under the tile.
    QVERIFY(!tile->popup()->parentWidget());
    QVERIFY(tile->popup()->isVisible());
    const QPoint tileAt = tile->mapToGlobal(QPoint(0, 0));
    // The account pop-up is 300 wide and the tile 50, so it starts 125 to the left of the tile.
    // With the window at (100, 50) the tile is at 100 + 40 + 100 = 240 and 50 + 20 + 10 = 80, and
    // the pop-up at (115, 110).
    QCOMPARE(tile->popup()->pos(), QPoint(tileAt.x() - (300 - 50) / 2, tileAt.y() + 30));
    unhover(tile);
    QVERIFY(!tile->popup()->isVisible());
}

void tst_CommonInfoTile::disabledTileShowsNoPopup()
{
    MainWindow main;
    CommonInfoTile* tile = makeTile(main.window, DURID::TileAccount);
    main.window->show();
    tile->setEnabled(false);
    // Qt delivers the Enter event to a disabled widget too, so the tile itself has to refuse.
    hover(tile);
    QVERIFY(!tile->popup()->isVisible());
}

void tst_CommonInfoTile::popupOutlivesItsWindow()
{
    // On the heap, because this window has to go in the middle of the case. The page between
    // window and tile is what can be moved from one window to the other.
    auto* main = new MainWindow;
    auto* page = new QWidget(main->window);
    page->setGeometry(0, 0, 800, 100);
    CommonInfoTile* tile = makeTile(page, DURID::TileEntryList);
    main->window->show();
    hover(tile);
    QPointer<DURID::TileWidget> popup = tile->popup();
    QCOMPARE(popup->parentWidget(), main->window.data());
    unhover(tile);

    // The page moves to another window; its old window goes away.
    MainWindow other;
    page->setParent(other.window);
    // Setting a new parent hides a widget, so the page has to be shown again.
    page->show();
    other.window->show();
    // The pop-up is still a child of this window, from the hover above. To survive it has to be
    // released before the window deletes its children, and then be without a parent.
    delete main;
    QVERIFY(popup);
    QCOMPARE(tile->popup(), popup.data());
    QVERIFY(!popup->parentWidget());

    hover(tile);
    QCOMPARE(popup->parentWidget(), other.window.data());
    QVERIFY(popup->isVisible());
    // The pop-up goes with its tile, even though its parent, the other window, lives on. That
    // makes the tile its owner, whichever window shows it.
    delete page;
    QVERIFY(!popup);
}

void tst_CommonInfoTile::popupDeletedElsewhere()
{
    MainWindow main;
    CommonInfoTile* tile = makeTile(main.window, DURID::TileAccount);
    main.window->show();
    hover(tile);
    // The tile must notice the deletion and give null from then on. Hovering, leaving and setting
    // a user then have to work without a pop-up, while the tile's own text is still set.
    delete tile->popup();
    QVERIFY(!tile->popup());
    hover(tile);
    unhover(tile);
    IVMSDataUSR* user = makeUser("x", 1, "");
    tile->SetAccountInfo(user);
    QCOMPARE(tile->text(), QStringLiteral("x"));
    user->Release();
}

void tst_CommonInfoTile::stickyModeHidesOutsideTheRegion_data()
{
    QTest::addColumn<QPoint>("tileAt");
    QTest::addColumn<int>("orientation");
    // Side-bar tiles down the window's left edge and title-bar tiles further in.
    QTest::newRow("left edge, list to the right") << QPoint(0, 100) << int(DURID::OrientationRight);
    QTest::newRow("further in, list to the right") << QPoint(180, 100) << int(DURID::OrientationRight);
    QTest::newRow("far in, list below") << QPoint(640, 40) << int(DURID::OrientationBottom);
}

void tst_CommonInfoTile::stickyModeHidesOutsideTheRegion()
{
    QFETCH(QPoint, tileAt);
    QFETCH(int, orientation);
    MainWindow main;
    CommonInfoTile* tile = makeTile(main.window, DURID::TileEntryList, tileAt);
    tile->SetOrientation(DURID::Orientation(orientation));
    // In mode 2 leaving the tile does not hide the pop-up. Mouse moves in the main window decide
    // instead, by whether they are within the region of tile and pop-up.
    tile->SetMode(2);
    tile->addmainitem(QStringLiteral("Live"));
    main.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.window));
    hover(tile);
    unhover(tile);
    QVERIFY(tile->popup()->isVisible());
    // Without mouse tracking Qt reports moves only while a button is held, so hovering over the
    // pop-up would go unnoticed.
    QVERIFY(tile->popup()->hasMouseTracking());

    auto moveTo = [&main](QPoint global) {
        // The move goes to the main window, with its local and its global position made from the
        // same point, so that they agree whichever of them the receiver uses.
        QMouseEvent move(QEvent::MouseMove, main.window->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(main.window, &move);
    };
    // Both areas are taken in global coordinates while the pop-up is open, since tile and pop-up
    // need not have the same parent.
    const QRect tileArea(tile->mapToGlobal(QPoint(0, 0)), tile->size());
    const QRect popupArea(tile->popup()->mapToGlobal(QPoint(0, 0)), tile->popup()->size());
    // Over the tile, over the pop-up and in the gap between them: stays.
    for (const QPoint& over : {tileArea.center(), tileArea.topLeft() + QPoint(1, 1), popupArea.center(),
                               popupArea.bottomRight() - QPoint(1, 1), (tileArea.center() + popupArea.center()) / 2}) {
        moveTo(over);
        QVERIFY2(tile->popup()->isVisible(), qPrintable(QStringLiteral("hidden at %1,%2").arg(over.x()).arg(over.y())));
    }
    // Beyond both: hidden.
    moveTo(tileArea.united(popupArea).bottomRight() + QPoint(5, 60));
    QVERIFY(!tile->popup()->isVisible());
}

void tst_CommonInfoTile::loadTimersFollowShowAndHide()
{
    MainWindow main;
    CommonInfoTile* tile = makeTile(main.window, DURID::TileMachineLoad);
    main.window->show();
    // Setting the type and showing the window must not read anything; the readings begin with the
    // pop-up.
    QCOMPARE(m_source->timeReads, 0);

    // Shown: all three bars at once, then processor and memory every second.
    hover(tile);
    QCOMPARE(m_source->timeReads, 1);
    QCOMPARE(m_source->memoryReads, 1);
    QCOMPARE(m_source->netReads, 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_source->timeReads >= 2 && m_source->memoryReads >= 2, 30000);
    // The processor share is the difference of two readings, so it is compared after the second
    // one.
    QCOMPARE(bar(tile->popup(), "prgCpu")->value(), 30);
    QCOMPARE(bar(tile->popup(), "prgMem")->value(), 60);

    // Hidden: processor and memory stop; the network bar keeps following.
    unhover(tile);
    // The counts are taken after hiding, so that they mark the point from which processor and
    // memory must stand still.
    const int timeReads = m_source->timeReads;
    const int memoryReads = m_source->memoryReads;
    const int netReads = m_source->netReads;
    // Two network readings (1.3 s apart) span more than the 1 s of the other
    // two timers, which would have read meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(m_source->netReads >= netReads + 2, 30000);
    QCOMPARE(m_source->timeReads, timeReads);
    QCOMPARE(m_source->memoryReads, memoryReads);
    // 20 Mbit/s on a link of 100 is 20 per cent, reached while the pop-up is hidden.
    QTRY_COMPARE_WITH_TIMEOUT(bar(tile->popup(), "prgNet")->value(), 20, 30000);
}

void tst_CommonInfoTile::failedReadKeepsBars()
{
    MainWindow main;
    CommonInfoTile* tile = makeTile(main.window, DURID::TileMachineLoad);
    main.window->show();
    hover(tile);
    // Waits for a good value before the reads begin to fail, so that there is something to keep.
    // The processor bar is taken as it stands.
    QTRY_COMPARE_WITH_TIMEOUT(bar(tile->popup(), "prgMem")->value(), 60, 2500);
    const int cpu = bar(tile->popup(), "prgCpu")->value();
    m_source->fail = true;
    const int reads = m_source->memoryReads;
    // Waits for two more reads. The count goes up before a read returns, so only the second proves
    // that the first failing one was handled through to the bar.
    QTRY_VERIFY_WITH_TIMEOUT(m_source->memoryReads > reads + 1, 3000);
    QCOMPARE(bar(tile->popup(), "prgMem")->value(), 60);
    QCOMPARE(bar(tile->popup(), "prgCpu")->value(), cpu);
}

// Draws the three pop-ups in the default skin, saves their pictures, and checks that each part a
// user reads leaves something in its own area.
void tst_CommonInfoTile::pictures()
{
    VADEvuzore::setAppStyle(QStringLiteral("default"), QColor());
    MainWindow main;
    main.window->resize(700, 260);
    CommonInfoTile* load = makeTile(main.window, DURID::TileMachineLoad, QPoint(150, 10));
    CommonInfoTile* account = makeTile(main.window, DURID::TileAccount, QPoint(450, 10));
    CommonInfoTile* list = makeTile(main.window, DURID::TileEntryList, QPoint(620, 10));
    list->SetOrientation(DURID::OrientationRight);
    IVMSDataUSR* user = makeUser("operator01", 3, "2026-12-27 09:15:00");
    account->SetAccountInfo(user);
    user->Release();
    // Two sub-entries, announced before they are added, so that the pop-up has the room and the
    // mode for them.
    list->SetIconSubnum(2);
    list->addmainitem(QStringLiteral("Playback"));
    list->addsubitem(QStringLiteral("By time"));
    list->addsubitem(QStringLiteral("By event"));
    main.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.window));
    hover(load);
    hover(account);
    // The load pop-up is pictured after its second reading, when the processor bar has its 30 per
    // cent.
    QTRY_VERIFY_WITH_TIMEOUT(bar(load->popup(), "prgCpu")->value() == 30, 2500);
    BrennixTest::grabToPng(load->popup(), QStringLiteral("tile_machineload"));
    BrennixTest::grabToPng(account->popup(), QStringLiteral("tile_account"));
    // The list's pop-up was not hovered and is still hidden; grab() paints it all the same. The
    // picture of the window below shows the other two open.
    BrennixTest::grabToPng(list->popup(), QStringLiteral("tile_entrylist"));
    BrennixTest::grabToPng(main.window, QStringLiteral("tile_window"));
    // What the user reads in each pop-up: the bars, the account's rows and
    // the entries.
    const auto drawn = [](QWidget* popup, QWidget* part) {
        return BrennixTest::drawsIn(popup->grab().toImage(), BrennixTest::areaOf(popup, part));
    };
    for (const char* name : {"prgCpu", "prgMem", "prgNet"})
        QVERIFY2(drawn(load->popup(), bar(load->popup(), name)), name);
    for (const char* row : {"labelUsername", "labelUsertype", "labelLogintime"}) {
        for (QLabel* label : account->popup()->findChildren<QLabel*>(QLatin1String(row)))
            QVERIFY2(drawn(account->popup(), label), row);
    }
    for (DURID::MenuButton* entry : list->popup()->findChildren<DURID::MenuButton*>())
        QVERIFY2(drawn(list->popup(), entry), qPrintable(entry->text()));
    // The skin is set on the application, so it is taken off again after the last picture.
    qApp->setStyleSheet(QString());
}

BRENNIX_TEST_MAIN(tst_CommonInfoTile)
#include "tst_commoninfotile.moc"

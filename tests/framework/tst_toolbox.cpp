// The tool box: header and item clicks and the signals they give, index
// clamping, collapsing, where the free space goes, enabling, alignment, and
// how its entries are painted (indents, elision with its tool tip, the
// selected look, the header's state icon).
#include "support/BrennixTest.h"

#include "framework/ToolBox.h"
#include "framework/ToolBoxHeader2.h"
#include "framework/ToolBoxNavigator2.h"
#include "framework/ToolBoxWidget.h"

#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QVBoxLayout>

using DURID::ToolBox;
using DURID::ToolBoxHeader2;
using DURID::ToolBoxNavigator2;
using DURID::ToolBoxWidget;

namespace {

// The tests depend on this picture being 20 pixels wide: textIndent() expects text at pixel 38
// behind it, and headerStateIcon() expects 20 from GetIconWidth().
const QString kUserIcon = QStringLiteral(":res/default/image/common/user.png");
// Must be too wide for a 200-pixel entry yet fit into 900 pixels; elision() uses both widths.
const QString kLong = QStringLiteral("Entrance camera of the north warehouse loading bay");

ToolBoxNavigator2* item(ToolBoxWidget* group, int index)
{
    // value() gives null for an index outside the list, and the cast gives null for a widget of
    // another class. Callers that dereference the result must name an existing ToolBoxNavigator2
    // entry.
    return qobject_cast<ToolBoxNavigator2*>(group->GetNavigatorBars().value(index));
}

// The leftmost column at or after from that holds dark (text) pixels.
int firstInk(const QImage& image, int from)
{
    // Going column by column makes the first hit the leftmost one. Grey values of 128 and up count
    // as background, so faint glyph edges are passed over. With no dark pixel the result is -1.
    for (int x = from; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128)
                return x;
        }
    }
    return -1;
}

int lastInk(const QImage& image)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128)
                return x;
        }
    }
    return -1;
}

// Compares pixels exactly with the top left one and stops at the first difference. QRect::right()
// and bottom() are the last pixels inside, hence <=; the area must lie within the image.
bool uniform(const QImage& image, const QRect& area)
{
    const QRgb first = image.pixel(area.topLeft());
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

} // namespace

// init() rebuilds the same tool box for each data row: group 0 with entries Grid, Wall and
// Sequence, group 1 with Timeline and Export, and group 2 with none. Signals from the box and its
// groups go into one log, so a test can check their order across senders and not just their
// number.
class tst_ToolBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void headerClick_data();
    void headerClick();
    void itemClickHandsOnItsClient();
    void pressDraggedOffIsNoClick();
    void indexClamping_data();
    void indexClamping();
    void emptyToolBoxIgnoresRequests();
    void collapseRoundTrip();
    void freeSpace_data();
    void freeSpace();
    void enable_data();
    void enable();
    void alignment_data();
    void alignment();
    void foreignItemIsNotSelected();
    void elision_data();
    void elision();
    void textIndent_data();
    void textIndent();
    void selectedLookFromTheSkin();
    void headerStateIcon();
    void grab();

private:
    QWidget* m_window = nullptr;
    ToolBox* m_box = nullptr;
    QList<QWidget*> m_clients; // 0..2 live, 3..4 playback, 5 the alarm header's
    // One line per signal in order of arrival, such as "collapsing 0 1" for group 0 reporting
    // collapsed = true. Clear it after preparing a state to see only the step under test.
    QStringList m_log;
};

void tst_ToolBox::init()
{
    m_window = new QWidget;
    m_window->resize(200, 600);
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_box = new ToolBox(m_window);
    layout->addWidget(m_box);
    for (int i = 0; i < 6; ++i) {
        // Clients are made without a parent and cleanup() deletes them itself, so the fixture
        // relies on the tool box not taking ownership.
        auto* client = new QWidget;
        client->setObjectName(QStringLiteral("c%1").arg(i));
        m_clients.append(client);
    }
    ToolBoxWidget* live = m_box->AddTab(QString(), QStringLiteral("Live view"));
    live->addItem(m_clients[0], QStringLiteral("Grid"));
    live->addItem(m_clients[1], QStringLiteral("Wall"));
    live->addItem(m_clients[2], QStringLiteral("Sequence"));
    ToolBoxWidget* playback = m_box->AddTab(QString(), QStringLiteral("Playback"));
    playback->addItem(m_clients[3], QStringLiteral("Timeline"));
    playback->addItem(m_clients[4], QStringLiteral("Export"));
    ToolBoxWidget* alarms = m_box->AddTab(QString(), QStringLiteral("Alarms"));
    // This group gets no entries, so its header carries a client and acts as the entry when
    // clicked.
    alarms->GetHeader()->BindClient(m_clients[5]);

    // The tool box hears an entry first, so clientChanged comes before the
    // navigationChanged logged here.
    m_log.clear();
    connect(m_box, &ToolBox::clientChanged, this,
            [this](QWidget* client) { m_log << QStringLiteral("client %1").arg(client ? client->objectName() : "-"); });
    connect(m_box, &ToolBox::SignalCollapsing, this,
            [this](int index, bool collapsed) { m_log << QStringLiteral("collapsing %1 %2").arg(index).arg(collapsed); });
    for (int i = 0; i < 3; ++i) {
        ToolBoxWidget* group = m_box->GetTab(i);
        connect(group, &ToolBoxWidget::navigationChanged, this,
                [this](ToolBoxNavigator2* entry) { m_log << QStringLiteral("nav %1").arg(entry->GetText()); });
        connect(group, &ToolBoxWidget::nosubHeaderClicked, this,
                [this](int index) { m_log << QStringLiteral("no items %1").arg(index); });
        connect(group, &ToolBoxWidget::NavigatorClicked, this,
                [this](int group, int sub) { m_log << QStringLiteral("item %1 %2").arg(group).arg(sub); });
    }
    m_window->show();
    // Clicks and isVisible() checks need a window that is really shown, so no test starts before
    // it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_ToolBox::cleanup()
{
    // The window goes first, so the tool box is gone before the client widgets it was given are
    // deleted. m_clients must be emptied too, as init() appends to the list and the tests index it
    // from 0.
    delete m_window;
    m_window = nullptr;
    qDeleteAll(m_clients);
    m_clients.clear();
}

enum Before { Nothing, ItemCurrent, ClicksOff };
Q_DECLARE_METATYPE(Before)

void tst_ToolBox::headerClick_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<Before>("before");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<bool>("expanded");
    QTest::newRow("group without items")
        << 2 << Nothing << QStringList{"client c5", "nav Alarms", "no items 2"} << false;
    QTest::newRow("closed group opens on its first item")
        << 0 << Nothing << QStringList{"collapsing 0 0", "client c0", "nav Grid"} << true;
    // No client line is expected: c1 is already the current client and closing the group keeps it,
    // while navigationChanged is still emitted for Wall.
    QTest::newRow("open group closes, its item already current")
        << 0 << ItemCurrent << QStringList{"collapsing 0 1", "nav Wall"} << false;
    QTest::newRow("clicks switched off") << 0 << ClicksOff << QStringList{} << false;
}

void tst_ToolBox::headerClick()
{
    QFETCH(int, group);
    QFETCH(Before, before);
    QFETCH(QStringList, emitted);
    QFETCH(bool, expanded);
    ToolBoxWidget* tab = m_box->GetTab(group);
    if (before == ItemCurrent)
        m_box->SetCurrentIndex(group, 1);
    if (before == ClicksOff)
        tab->SetEnableClick(false);
    m_log.clear();
    QTest::mouseClick(tab->GetHeader(), Qt::LeftButton);
    QCOMPARE(m_log, emitted);
    QCOMPARE(!tab->IsCollapsed(), expanded);
    // For a group without entries value(0) is null and && stops there, so first() is never called
    // on an empty list. Otherwise the first entry's visibility must agree with the collapsed
    // state.
    QCOMPARE(tab->GetNavigatorBars().value(0) && tab->GetNavigatorBars().first()->isVisible(), expanded);
    if (group == 2)
        QVERIFY(tab->GetHeader()->IsSelected());
}

void tst_ToolBox::itemClickHandsOnItsClient()
{
    ToolBoxWidget* live = m_box->GetTab(0);
    // Opening the group makes Grid current, so the click on Wall below is a real change of client.
    QTest::mouseClick(live->GetHeader(), Qt::LeftButton);
    m_log.clear();
    QTest::mouseClick(item(live, 1), Qt::LeftButton);
    QCOMPARE(m_log, (QStringList{"client c1", "nav Wall", "item 0 1"}));
    QVERIFY(item(live, 1)->IsSelected());
    QVERIFY(!item(live, 0)->IsSelected());
    QCOMPARE(live->GetLastWindowIndex(), 1);

    m_log.clear();
    // A second click on the current entry repeats the entry signals but not clientChanged, because
    // the client stays c1.
    QTest::mouseClick(item(live, 1), Qt::LeftButton);
    QCOMPARE(m_log, (QStringList{"nav Wall", "item 0 1"}));

    // Another group's entry takes the selection over.
    m_log.clear();
    QTest::mouseClick(m_box->GetTab(2)->GetHeader(), Qt::LeftButton);
    QCOMPARE(m_log.value(0), QStringLiteral("client c5"));
    QVERIFY(!item(live, 1)->IsSelected());
}

void tst_ToolBox::pressDraggedOffIsNoClick()
{
    ToolBoxWidget* live = m_box->GetTab(0);
    m_box->SetCurrentIndex(0, 0);
    m_log.clear();
    ToolBoxNavigator2* wall = item(live, 1);
    QTest::mousePress(wall, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(wall, Qt::LeftButton, Qt::NoModifier, QPoint(20, wall->height() + 30));
    QCOMPARE(m_log, QStringList());
}

void tst_ToolBox::indexClamping_data()
{
    QTest::addColumn<int>("before"); // item selected first in the same group, -2 none
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selectedGroup");
    QTest::addColumn<int>("selectedItem");
    QTest::newRow("group beyond the last") << -2 << 7 << 2 << 0 << 2;
    QTest::newRow("negative group") << -2 << -1 << 1 << 0 << 1;
    // An item too high falls back to the first one, not the nearest: 5 in a group of two selects
    // 0.
    QTest::newRow("item beyond the last") << -2 << 1 << 5 << 1 << 0;
    QTest::newRow("negative item: the last selected") << 1 << 1 << -1 << 1 << 1;
}

void tst_ToolBox::indexClamping()
{
    QFETCH(int, before);
    QFETCH(int, group);
    QFETCH(int, index);
    QFETCH(int, selectedGroup);
    QFETCH(int, selectedItem);
    if (before >= 0) {
        m_box->SetCurrentIndex(group, before);
        // Moves the selection to group 2, so that index -1 has to bring back entry 1 from the
        // group's own memory of its last entry instead of finding it still selected.
        m_box->SetCurrentIndex(2, 0);
    }
    m_box->SetCurrentIndex(group, index);
    ToolBoxWidget* tab = m_box->GetTab(selectedGroup);
    QVERIFY(item(tab, selectedItem)->IsSelected());
    QCOMPARE(tab->GetLastWindowIndex(), selectedItem);
    QVERIFY(!tab->IsCollapsed());
    int selected = 0;
    for (ToolBoxNavigator2* entry : m_box->findChildren<ToolBoxNavigator2*>())
        selected += entry->IsSelected();
    QCOMPARE(selected, 1);
    // Group 0 has three entries, so group * 3 + item gives the client number: group 1, item 0 is
    // c3. The log is searched, not compared, because the steps before write to it as well.
    QVERIFY(m_log.contains(QStringLiteral("client c%1").arg(selectedGroup * 3 + selectedItem)));
}

void tst_ToolBox::emptyToolBoxIgnoresRequests()
{
    ToolBox empty;
    QSignalSpy clients(&empty, &ToolBox::clientChanged);
    QSignalSpy collapsing(&empty, &ToolBox::SignalCollapsing);
    empty.SetCurrentIndex(0, 0);
    empty.SetCurrentIndex(3, -1);
    empty.SetEnable(0, 0, false);
    empty.SetEnable(-1, 2, true);
    empty.SetCollapse({true, false});
    // Starts with one stale value to prove that GetCollapse empties the vector instead of
    // appending or leaving it alone.
    std::vector<bool> collapsed{true};
    empty.GetCollapse(collapsed);
    QVERIFY(collapsed.empty());
    QCOMPARE(empty.GetTab(0), nullptr);
    QCOMPARE(clients.count() + collapsing.count(), 0);
}

void tst_ToolBox::collapseRoundTrip()
{
    m_box->SetCollapse({true, false});
    std::vector<bool> collapsed;
    m_box->GetCollapse(collapsed);
    // A group without items always reads collapsed.
    QCOMPARE(collapsed, (std::vector<bool>{true, false, true}));
    // Group 0 was closed already and still reports, so the signal tells of a request handled, not
    // of a change. Group 2 got no value and stays silent.
    QCOMPARE(m_log, (QStringList{"collapsing 0 1", "collapsing 1 0"}));
    QVERIFY(item(m_box->GetTab(1), 0)->isVisible());
    QVERIFY(!item(m_box->GetTab(0), 0)->isVisible());

    // The fourth value has no group and is ignored; the false for group 2 cannot open it, as it
    // has no items.
    m_box->SetCollapse({false, true, false, false});
    m_box->GetCollapse(collapsed);
    QCOMPARE(collapsed, (std::vector<bool>{false, true, true}));
}

enum Opening { None, ByHeader, ByCurrentIndex, OpenedAndClosed };
Q_DECLARE_METATYPE(Opening)

void tst_ToolBox::freeSpace_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<bool>("spaceBelow");
    QTest::newRow("compact, all closed") << true << None << true;
    QTest::newRow("compact, one open") << true << ByHeader << true;
    // Without compact mode an open group takes the spare height and the last group ends up at the
    // bottom; with all closed the space stays below them, as in compact mode.
    QTest::newRow("shared, all closed") << false << None << true;
    QTest::newRow("shared, opened by its header") << false << ByHeader << false;
    QTest::newRow("shared, opened as current") << false << ByCurrentIndex << false;
    QTest::newRow("shared, opened and closed") << false << OpenedAndClosed << true;
}

void tst_ToolBox::freeSpace()
{
    QFETCH(bool, compact);
    QFETCH(Opening, opening);
    QFETCH(bool, spaceBelow);
    m_box->SetCompactMode(compact);
    if (opening == ByHeader || opening == OpenedAndClosed)
        QTest::mouseClick(m_box->GetTab(1)->GetHeader(), Qt::LeftButton);
    if (opening == OpenedAndClosed)
        QTest::mouseClick(m_box->GetTab(1)->GetHeader(), Qt::LeftButton);
    if (opening == ByCurrentIndex)
        m_box->SetCurrentIndex(1, 0);
    // Layout changes are normally applied later through the event loop; activating forces the new
    // geometry before it is read.
    m_box->layout()->activate();
    const int bottom = m_box->GetTab(2)->geometry().bottom();
    // The last group tells where the space went. With a box 600 pixels high, its bottom must lie
    // above 560 to count as space below.
    QCOMPARE(bottom < m_box->height() - 40, spaceBelow);
}

void tst_ToolBox::enable_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("one item") << 0 << 1 << QStringList{"0:1"};
    QTest::newRow("negative item: all") << 0 << -1 << QStringList{"0:0", "0:1", "0:2"};
    // Unlike SetCurrentIndex, an item out of range on either side stands for the whole group here:
    // 9 in a group of two disables both.
    QTest::newRow("item beyond the last: all") << 1 << 9 << QStringList{"1:0", "1:1"};
    QTest::newRow("group without items: its header") << 2 << 0 << QStringList{"2:h"};
    QTest::newRow("group beyond the last: the first") << 9 << 1 << QStringList{"0:1"};
}

void tst_ToolBox::enable()
{
    QFETCH(int, group);
    QFETCH(int, index);
    QFETCH(QStringList, disabled);
    m_box->SetEnable(group, index, false);
    QStringList found;
    for (int g = 0; g < 3; ++g) {
        ToolBoxWidget* tab = m_box->GetTab(g);
        if (!tab->GetHeader()->isEnabled())
            found << QStringLiteral("%1:h").arg(g);
        const QList<QWidget*> items = tab->GetNavigatorBars();
        for (int i = 0; i < items.size(); ++i) {
            if (!items[i]->isEnabled())
                found << QStringLiteral("%1:%2").arg(g).arg(i);
        }
    }
    QCOMPARE(found, disabled);
    m_box->SetEnable(group, index, true);
    for (QWidget* entry : m_box->findChildren<ToolBoxNavigator2*>())
        QVERIFY(entry->isEnabled());
}

void tst_ToolBox::alignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("later");
    // The second column is what the header of a group added afterwards gets. It is AlignHCenter
    // for the centred settings and AlignLeft for the others, so the vertical part is dropped and
    // right turns into left.
    QTest::newRow("centre") << int(Qt::AlignCenter) << int(Qt::AlignHCenter);
    QTest::newRow("horizontal centre") << int(Qt::AlignHCenter) << int(Qt::AlignHCenter);
    QTest::newRow("left") << int(Qt::AlignLeft) << int(Qt::AlignLeft);
    QTest::newRow("left and middle") << int(Qt::AlignLeft | Qt::AlignVCenter) << int(Qt::AlignLeft);
    QTest::newRow("right") << int(Qt::AlignRight) << int(Qt::AlignLeft);
}

void tst_ToolBox::alignment()
{
    QFETCH(int, alignment);
    QFETCH(int, later);
    // Headers of groups added before any alignment are centred.
    QCOMPARE(int(m_box->GetTab(0)->GetHeader()->GetTextAlignment()), int(Qt::AlignHCenter));
    m_box->SetTabAlign(Qt::Alignment(alignment));
    QCOMPARE(int(m_box->GetTab(0)->GetHeader()->GetTextAlignment()), alignment);
    QCOMPARE(int(item(m_box->GetTab(1), 1)->GetTextAlignment()), alignment);
    ToolBoxWidget* added = m_box->AddTab(QString(), QStringLiteral("Maps"));
    QCOMPARE(int(added->GetHeader()->GetTextAlignment()), later);
    // Only headers follow SetHeaderAlign.
    m_box->SetHeaderAlign(Qt::AlignCenter);
    QCOMPARE(int(added->GetHeader()->GetTextAlignment()), int(Qt::AlignCenter));
    QCOMPARE(int(item(m_box->GetTab(1), 1)->GetTextAlignment()), alignment);
}

void tst_ToolBox::foreignItemIsNotSelected()
{
    ToolBoxWidget* maps = m_box->AddTab(QString(), QStringLiteral("Maps"));
    maps->addWidget(nullptr);
    QCOMPARE(maps->GetNavigatorBars().size(), 0);
    maps->addWidget(new QLabel(QStringLiteral("Floor plan")));
    QCOMPARE(maps->GetNavigatorBars().size(), 1);
    QCOMPARE(maps->GetHeader()->GetItemCount(), 1);
    QSignalSpy changed(maps, &ToolBoxWidget::navigationChanged);
    // Must come before Select(), and the text has to match the debug output word for word, number
    // included; an expected message that never comes fails the test.
    QTest::ignoreMessage(QtDebugMsg, "DURID::ToolBoxWidget::Select : 120 :==>Not standard  ToolBoxNavigator2");
    // A plain QLabel counts as an entry of the group but cannot be selected: Select gives null and
    // emits nothing.
    QCOMPARE(maps->Select(0), nullptr);
    QCOMPARE(changed.count(), 0);
}

void tst_ToolBox::elision_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("clientTip");
    QTest::addColumn<QString>("tip");
    QTest::newRow("still too long") << kLong << 200 << QString() << kLong;
    QTest::newRow("shortened") << QStringLiteral("Grid") << 200 << QString() << QString();
    QTest::newRow("widened") << kLong << 900 << QString() << QString();
    QTest::newRow("a tip of the client's stays") << QStringLiteral("Grid") << 200 << QStringLiteral("mine")
                                                 << QStringLiteral("mine");
}

void tst_ToolBox::elision()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, clientTip);
    QFETCH(QString, tip);
    ToolBoxNavigator2 entry;
    entry.resize(200, 45);
    entry.SetText(kLong);
    // grab() paints the entry at once, without showing it; the tip is read only after this paint.
    const QImage elided = entry.grab().toImage();
    QCOMPARE(entry.toolTip(), kLong);
    // The text ends before the right edge, not cut by it.
    QVERIFY(lastInk(elided) < 197);
    if (!clientTip.isEmpty())
        entry.setToolTip(clientTip);
    entry.SetText(text);
    entry.resize(width, 45);
    entry.grab();
    QCOMPARE(entry.toolTip(), tip);
}

void tst_ToolBox::textIndent_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("start");
    // Without an icon the level decides: an item starts 30 pixels further in than a header, 44
    // against 14. Behind an icon both start at 38.
    QTest::newRow("item") << 1 << false << 44;
    QTest::newRow("header") << 0 << false << 14;
    QTest::newRow("item behind a 20-pixel icon") << 1 << true << 38;
    QTest::newRow("header behind a 20-pixel icon") << 0 << true << 38;
}

void tst_ToolBox::textIndent()
{
    QFETCH(int, level);
    QFETCH(bool, icon);
    QFETCH(int, start);
    ToolBoxNavigator2 entry;
    entry.resize(300, 45);
    entry.SetNavType(level);
    entry.SetText(QStringLiteral("Hall"));
    if (icon)
        entry.SetIcon(kUserIcon);
    // Centred unless exactly left.
    const QImage centred = entry.grab().toImage();
    // Starting at 36 skips the icon, whose dark pixels would pass for text. Centring is measured
    // over the whole 300-pixel entry: ink from 135 to 163 leaves 135 on the left and 299 - 163 =
    // 136 on the right, within the allowed 2.
    const int left = firstInk(centred, 36);
    QVERIFY(qAbs(left - (299 - lastInk(centred))) <= 2);

    entry.SetTextAlignment(Qt::AlignLeft);
    const QImage image = entry.grab().toImage();
    // Where text begins beyond 36 the scan starts there, to miss the icon. For the header without
    // an icon, start is 14 and the scan begins at 0.
    const int ink = firstInk(image, 36 < start ? 36 : 0);
    QVERIFY2(ink >= start && ink <= start + 3, qPrintable(QString::number(ink)));
}

void tst_ToolBox::selectedLookFromTheSkin()
{
    QWidget skinned;
    // Style sheets write the :: of a C++ namespace as --, and qproperty- sets a Q_PROPERTY. Qt
    // applies it when the widget is polished, so the window is shown before the colours are read.
    skinned.setStyleSheet(QStringLiteral("DURID--ToolBoxNavigator2 { qproperty-NavColorSelected: #0000ff; "
                                         "qproperty-NavBgColorSelected: #ffff00; }"));
    auto* entry = new ToolBoxNavigator2(&skinned);
    entry->resize(200, 45);
    skinned.show();
    QVERIFY(QTest::qWaitForWindowExposed(&skinned));
    QCOMPARE(entry->GetColorSelected(), QColor(0, 0, 255));
    entry->Select();
    QImage image = entry->grab().toImage();
    // Column 1 lies in the strip at the left edge, painted in NavColorSelected; columns 4 and 190
    // lie in the background, and no text is set that could cover them.
    QCOMPARE(QColor(image.pixel(1, 22)), QColor(0, 0, 255));
    QCOMPARE(QColor(image.pixel(4, 22)), QColor(255, 255, 0));
    QCOMPARE(QColor(image.pixel(190, 5)), QColor(255, 255, 0));
    entry->Deselect();
    image = entry->grab().toImage();
    QCOMPARE(QColor(image.pixel(1, 22)), entry->palette().color(QPalette::Active, QPalette::Window));
}

void tst_ToolBox::headerStateIcon()
{
    ToolBoxHeader2 header;
    header.resize(200, 45);
    QCOMPARE(header.GetIconWidth(), 30);
    // The last 30 columns of the 200-pixel header (200 - 30 = 170) and rows 8 to 36, where the
    // state icon is painted.
    const QRect iconArea(170, 8, 30, 29);
    const QImage noItems = header.grab().toImage();
    QVERIFY(uniform(noItems, iconArea));
    header.SetGroupInfo(2, false);
    const QImage closed = header.grab().toImage();
    QVERIFY(!uniform(closed, iconArea));
    header.SetGroupInfo(2, true);
    QVERIFY(header.IsExpanded());
    const QImage open = header.grab().toImage();
    QVERIFY(!uniform(open, iconArea));
    // Both states paint something, so they must be compared with each other as well to show that
    // the icon changes.
    QVERIFY(open.copy(iconArea) != closed.copy(iconArea));
    // Nothing to open: never expanded.
    header.SetGroupInfo(-4, true);
    QVERIFY(!header.IsExpanded());
    QCOMPARE(header.GetItemCount(), 0);

    // The skin swaps the icons through the properties.
    QWidget skinned;
    skinned.setStyleSheet(QStringLiteral("DURID--ToolBoxHeader2 { qproperty-GrpExpIconNoraml: \"%1\"; }").arg(kUserIcon));
    auto* themed = new ToolBoxHeader2(&skinned);
    themed->resize(200, 45);
    themed->SetGroupInfo(2, false);
    skinned.show();
    QVERIFY(QTest::qWaitForWindowExposed(&skinned));
    QCOMPARE(themed->GetExpGrpIconNormal(), kUserIcon);
    QCOMPARE(themed->GetIconWidth(), 20);
    QVERIFY(themed->grab().toImage().copy(iconArea) != closed.copy(iconArea));
}

void tst_ToolBox::grab()
{
    // The picture brings together a current entry, an elided one, a header with an icon and left
    // alignment; only an empty result from grabToPng fails the test.
    m_box->SetCurrentIndex(0, 1);
    item(m_box->GetTab(0), 2)->SetText(kLong);
    m_box->GetTab(1)->GetHeader()->SetIcon(kUserIcon);
    m_box->SetTabAlign(Qt::AlignLeft);
    QVERIFY(!BrennixTest::grabToPng(m_window, QStringLiteral("toolbox")).isEmpty());
}

BRENNIX_TEST_MAIN(tst_ToolBox)
#include "tst_toolbox.moc"

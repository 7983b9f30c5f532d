// The combined side bar: folding into the icon column and back, one tile
// per group, tile pop-ups that stay open for the cursor to reach them, and
// enable requests that both views take alike.
#include "support/BrennixTest.h"

#include "foundation/widgets/MenuButton.h"
#include "framework/CombineToolBox.h"
#include "framework/CommonInfoTile.h"
#include "framework/IconInfoWidget.h"
#include "framework/ToolBox.h"
#include "framework/ToolBoxHeader2.h"
#include "framework/ToolBoxNavigator2.h"
#include "framework/ToolBoxWidget.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QToolButton>

using DURID::CommonInfoTile;
using DURID::ToolBoxWidget;

namespace {

const QString kIcon = QStringLiteral(":res/default/image/preview/view_normal.png");

// Delivers the event directly and returns after it was handled, so its effect can be checked on
// the next line without moving the real cursor.
void send(QWidget* widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The fixture is a bar with two groups: group 0 has two items with a client each, group 1 is made
// with a client instead of items. The cases read both views of it, the expanded tool box and the
// column of icon tiles.
class tst_CombineToolBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void togglesBetweenTheViews();
    void oneTilePerGroup();
    void tilePopupsStayReachable_data();
    void tilePopupsStayReachable();
    void enableInBothViews_data();
    void enableInBothViews();
    void currentTabSelects();
    void grab();

private:
    CombineToolBox* m_bar = nullptr;
    QLabel* m_filter = nullptr;
};

void tst_CombineToolBox::init()
{
    m_bar = new CombineToolBox;
    m_bar->resize(200, 500);
    ToolBoxWidget* live = m_bar->AddItem(kIcon, QStringLiteral("Live view"));
    live->addItem(new QLabel(QStringLiteral("grid")), QStringLiteral("Grid"));
    live->addItem(new QLabel(QStringLiteral("wall")), QStringLiteral("Wall"));
    m_filter = new QLabel(QStringLiteral("Filter by site"));
    m_bar->AddItem(m_filter, kIcon, QStringLiteral("ignored"), QStringLiteral("Devices"));
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar));
}

void tst_CombineToolBox::cleanup()
{
    // Clients that have no parent are not deleted with the bar, so they are deleted here, while
    // those with a parent are left to it. This comes before the bar's own delete, because the
    // clients are found through its navigators.
    for (DURID::ToolBoxNavigator2* client : m_bar->findChildren<DURID::ToolBoxNavigator2*>()) {
        if (QWidget* bound = client->GetBindingClient(); bound && !bound->parent())
            delete bound;
    }
    delete m_bar;
    m_bar = nullptr;
}

void tst_CombineToolBox::togglesBetweenTheViews()
{
    auto* toggle = m_bar->findChild<QToolButton*>(QStringLiteral("toolboxtoggle"));
    QVERIFY(toggle);
    QFrame* sider = m_bar->findChild<QFrame*>(QStringLiteral("frmSider"));
    // Compares everything that must change together: the flag on the bar and on the toggle, which
    // of the two views is visible, and the width, 200 expanded and 40 folded.
    const auto check = [&](bool iconized, int width) {
        QCOMPARE(m_bar->property("vmsiconized").toBool(), iconized);
        QCOMPARE(toggle->property("vmsiconized").toBool(), iconized);
        QCOMPARE(m_bar->GetIconBox()->isVisible(), iconized);
        QCOMPARE(sider->isVisible(), !iconized);
        QCOMPARE(m_bar->width(), width);
    };
    check(false, 200);
    toggle->click();
    check(true, 40);
    toggle->click();
    check(false, 200);

    // The property alone is only a flag.
    m_bar->setProperty("vmsiconized", true);
    QVERIFY(sider->isVisible());
    // OnToggle() goes by the flag. Told that the bar is iconized, it returns to the expanded view,
    // which is still there, so the width stays 200 and the flag is false again.
    m_bar->OnToggle();
    check(false, 200);
}

void tst_CombineToolBox::oneTilePerGroup()
{
    QLayout* column = m_bar->GetIconBox()->layout();
    QVERIFY(column);
    // Top spacer, the tiles in group order, bottom spacer.
    QCOMPARE(column->count(), 4);
    for (int i = 0; i < 2; ++i) {
        CommonInfoTile* tile = m_bar->GetIconBtn(i);
        QVERIFY(tile);
        // The top spacer is item 0 of the layout, so tile i is item i + 1.
        QCOMPARE(column->itemAt(i + 1)->widget(), tile);
        QCOMPARE(tile->GetType(), DURID::TileEntryList);
        QCOMPARE(tile->iconSize(), QSize(30, 30));
        QVERIFY(!tile->icon().isNull());
    }
    QVERIFY(column->itemAt(0)->spacerItem());
    QVERIFY(column->itemAt(3)->spacerItem());
    // Both ends are tried: with two groups, index 2 is the first beyond the last one, and null is
    // expected as for -1.
    QCOMPARE(m_bar->GetIconBtn(2), nullptr);
    QCOMPARE(m_bar->GetIconBtn(-1), nullptr);
    // The client form puts the client in the group's item area, shown while
    // the group is open.
    ToolBoxWidget* devices = m_bar->GetToolBox()->GetTab(1);
    QCOMPARE(devices->GetNavigatorBars(), QList<QWidget*>{m_filter});
    QVERIFY(!m_filter->isVisible());
    // Must come before the click that prints the message. The whole text has to match, and a
    // message that does not come fails the case, so a change to its wording has to be repeated
    // here.
    QTest::ignoreMessage(QtDebugMsg, "DURID::ToolBoxWidget::Select : 120 :==>Not standard  ToolBoxNavigator2");
    QTest::mouseClick(devices->GetHeader(), Qt::LeftButton);
    QTRY_VERIFY(m_filter->isVisible());
}

void tst_CombineToolBox::tilePopupsStayReachable_data()
{
    QTest::addColumn<int>("group");
    QTest::newRow("icon and text") << 0;
    QTest::newRow("with a client") << 1;
}

// Both kinds of group are tried, as they are added through different AddItem() calls. The entry
// gives the pop-up something to show, and the bar is folded first because the tiles are visible
// only then.
void tst_CombineToolBox::tilePopupsStayReachable()
{
    QFETCH(int, group);
    m_bar->Iconize();
    CommonInfoTile* tile = m_bar->GetIconBtn(group);
    tile->addmainitem(QStringLiteral("Open"));
    send(tile, QEvent::Enter);
    QVERIFY(tile->popup()->isVisible());
    // On the way from the tile to its pop-up the cursor leaves the tile.
    send(tile, QEvent::Leave);
    QVERIFY(tile->popup()->isVisible());
}

void tst_CombineToolBox::enableInBothViews_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("itemDisabled");
    QTest::newRow("a group") << 0 << true;
    // The fixture has groups 0 and 1. A number outside them must leave group 0 alone, in the tool
    // box as well as in the tile's pop-up.
    QTest::newRow("beyond the last group") << 5 << false;
    QTest::newRow("negative group") << -1 << false;
}

void tst_CombineToolBox::enableInBothViews()
{
    QFETCH(int, group);
    QFETCH(bool, itemDisabled);
    CommonInfoTile* tile = m_bar->GetIconBtn(0);
    // Must precede addsubitem(): the number of sub-entries puts the tile into sub-item mode,
    // outside of which a sub-entry is not placed in the pop-up.
    tile->SetIconSubnum(2);
    tile->addmainitem(QStringLiteral("Grid"));
    DURID::MenuButton* wall = tile->addsubitem(QStringLiteral("Wall"));
    // The client numbers the pop-up's entries as the group's items.
    wall->SetSubIndex(1);
    auto* list = qobject_cast<DURID::IconInfoWidget*>(tile->popup());
    QVERIFY(list);
    QWidget* entry = m_bar->GetToolBox()->GetTab(0)->GetNavigatorBars().at(1);

    // Asked for once, while the bar is expanded. The loop then folds and unfolds it, so the state
    // must hold through both changes of view, for the tool box entry and the pop-up entry alike.
    m_bar->SetEnable(group, 1, false);
    for (bool iconized : {false, true, false}) {
        iconized ? m_bar->Iconize() : m_bar->ShowNormal();
        QCOMPARE(entry->isEnabled(), !itemDisabled);
        QCOMPARE(wall->isEnabled(), !itemDisabled);
        // The neighbouring item and the pop-up as a whole stay enabled; the request is for item 1
        // alone.
        QVERIFY(m_bar->GetToolBox()->GetTab(0)->GetNavigatorBars().at(0)->isEnabled());
        QVERIFY(list->isEnabled());
    }
    m_bar->SetEnable(0, 1, true);
    QVERIFY(entry->isEnabled());
    QVERIFY(wall->isEnabled());
}

void tst_CombineToolBox::currentTabSelects()
{
    // The spy exists before the selection so as to catch its signal. first().first() below is the
    // first argument of the first emission, the client as a QVariant.
    QSignalSpy clients(m_bar->GetToolBox(), &DURID::ToolBox::clientChanged);
    m_bar->SetCurrentTab(0, 1);
    QCOMPARE(clients.count(), 1);
    auto* client = clients.first().first().value<QWidget*>();
    QCOMPARE(qobject_cast<QLabel*>(client)->text(), QStringLiteral("wall"));
    // Selecting an item also opens its group, which would otherwise hide the selected entry.
    QVERIFY(!m_bar->GetToolBox()->GetTab(0)->IsCollapsed());
}

void tst_CombineToolBox::grab()
{
    m_bar->SetCurrentTab(0, 1);
    QVERIFY(!BrennixTest::grabToPng(m_bar, QStringLiteral("combinetoolbox")).isEmpty());
    m_bar->Iconize();
    QVERIFY(!BrennixTest::grabToPng(m_bar, QStringLiteral("combinetoolbox-iconized")).isEmpty());
}

BRENNIX_TEST_MAIN(tst_CombineToolBox)
#include "tst_combinetoolbox.moc"

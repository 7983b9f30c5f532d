// The combined page: the side bar's selection shows its client in the page's
// client area, one at a time, and the area takes the room the bar gives up.
#include "support/BrennixTest.h"

#include "framework/CombineToolBox.h"
#include "framework/CombineWidget.h"
#include "framework/ToolBox.h"
#include "framework/ToolBoxHeader2.h"
#include "framework/ToolBoxNavigator2.h"
#include "framework/ToolBoxWidget.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

using DURID::ToolBoxWidget;

// The page under test has a live group with two clients and a Maps group with none. A case picks
// entries in the side bar by mouse and looks at the page's client area, rightFrame.
class tst_CombineWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void selection_data();
    void selection();
    void clientAreaTakesTheFreedRoom();

private:
    CombineWidget* m_page = nullptr;
    // A shown client becomes a child of the page's area and is deleted with the page, while one
    // not yet shown may be left over. The QPointers turn null for the former, so cleanup() can
    // delete what remains without deleting twice.
    QList<QPointer<QLabel>> m_clients;
};

void tst_CombineWidget::init()
{
    m_page = new CombineWidget(42);
    // 842 wide is the bar's 200 plus 642 for the client area.
    m_page->resize(842, 560);
    CombineToolBox* bar = m_page->GetNavigationBox();
    ToolBoxWidget* live = bar->AddItem(QString(), QStringLiteral("Live view"));
    for (const char* name : {"grid", "wall"}) {
        auto* client = new QLabel(QString::fromLatin1(name));
        m_clients.append(client);
        live->addItem(client, QString::fromLatin1(name));
    }
    bar->AddItem(QString(), QStringLiteral("Maps"));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void tst_CombineWidget::cleanup()
{
    // The page goes first: only afterwards do the pointers tell which clients it took along.
    delete m_page;
    m_page = nullptr;
    for (const QPointer<QLabel>& client : qAsConst(m_clients))
        delete client.data();
    m_clients.clear();
}

void tst_CombineWidget::selection_data()
{
    QTest::addColumn<QList<int>>("picks"); // item of the live group, -1 the Maps header
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("changes");
    QTest::newRow("first client") << QList<int>{0} << 0 << 1;
    QTest::newRow("second hides the first") << QList<int>{0, 1} << 1 << 2;
    // Counts are changes of client, not clicks: picking 1 twice is one change, and the Maps header
    // in the next row has no client and changes nothing. In the last row 0, 1, 0 is three changes,
    // because returning to a client counts again.
    QTest::newRow("the shown one again") << QList<int>{1, 1} << 1 << 1;
    QTest::newRow("a header without client") << QList<int>{1, -1} << 1 << 1;
    QTest::newRow("back to the first") << QList<int>{0, 1, 0} << 0 << 3;
}

void tst_CombineWidget::selection()
{
    QFETCH(QList<int>, picks);
    QFETCH(int, shown);
    QFETCH(int, changes);
    QCOMPARE(m_page->GetId(), 42);
    QCOMPARE(m_page->GetClientWidget(), nullptr);
    QSignalSpy changed(m_page, &CombineWidget::SigClientChanged);
    DURID::ToolBox* box = m_page->GetNavigationBox()->GetToolBox();
    // Opened without selecting anything.
    box->SetCollapse({false});
    for (int pick : picks) {
        QWidget* entry = pick < 0 ? static_cast<QWidget*>(box->GetTab(1)->GetHeader())
                                  : box->GetTab(0)->GetNavigatorBars().at(pick);
        QTest::mouseClick(entry, Qt::LeftButton);
    }
    QCOMPARE(changed.count(), changes);
    QCOMPARE(m_page->GetClientWidget(), m_clients.at(shown).data());
    auto* area = m_page->findChild<QFrame*>(QStringLiteral("rightFrame"));
    // One client at most is visible. One that was picked earlier is hidden but keeps the area as
    // its parent, so picking it again just brings it back.
    for (int i = 0; i < m_clients.size(); ++i) {
        QLabel* client = m_clients.at(i);
        QCOMPARE(client->isVisible(), i == shown);
        // Once shown, a client stays in the area.
        if (picks.contains(i) || i == shown)
            QCOMPARE(client->parentWidget(), area);
    }
    QCOMPARE(m_clients.at(shown)->geometry(), area->rect());
}

void tst_CombineWidget::clientAreaTakesTheFreedRoom()
{
    auto* area = m_page->findChild<QFrame*>(QStringLiteral("rightFrame"));
    QCOMPARE(area->property("uitype").toString(), QStringLiteral("LayeredWidget"));
    // The height stays 560 and the bar and the area share the 842 pixels of width: 200 + 642
    // expanded, 40 + 802 folded. The layout is applied from the event loop, hence the waiting
    // comparisons.
    QTRY_COMPARE(area->geometry(), QRect(200, 0, 642, 560));
    m_page->GetNavigationBox()->Iconize();
    QTRY_COMPARE(area->geometry(), QRect(40, 0, 802, 560));
    m_page->GetNavigationBox()->ShowNormal();
    QTRY_COMPARE(area->geometry(), QRect(200, 0, 642, 560));
    QVERIFY(!BrennixTest::grabToPng(m_page, QStringLiteral("combinewidget")).isEmpty());
}

BRENNIX_TEST_MAIN(tst_CombineWidget)
#include "tst_combinewidget.moc"

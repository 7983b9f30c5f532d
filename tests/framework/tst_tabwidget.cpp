// The page tab widget: how many tabs fit, fitted texts, the drop arithmetic,
// and that a page is always in exactly one list or in none.
#include "support/BrennixTest.h"

#include <climits>

#include "framework/PageBase.h"
#include "framework/TabBar.h"
#include "framework/TabWidget.h"
#include "framework/TabWidget_p.h"

#include <QAction>
#include <QMimeData>
#include <QVBoxLayout>

using DURID::PageBase;
using DURID::TabWidget;

namespace {

// A page that counts its unloads, so that a test can check that closing a tab unloads the page
// exactly once.
class Page : public PageBase
{
public:
    Page(int id, const QString& caption)
        : PageBase(id)
    {
        SetLabelText(caption);
    }
    int unloads = 0;
    // Counts first and then passes the call on, so the base class still does its own part of the
    // unloading.
    void OnUnload() override
    {
        ++unloads;
        PageBase::OnUnload();
    }
};

// A window holding one tab widget, as the main and auxiliary windows do.
struct Window {
    // The layout and the tab widget are children of top and are deleted with it, so tabs is a
    // plain pointer that nobody else may delete.
    QWidget top;
    TabWidget* tabs;
    explicit Window(int width = 800)
    {
        auto* layout = new QVBoxLayout(&top);
        // Without margins the tab widget gets the whole width of the window, so the width given to
        // a test's Window is the width its tabs share.
        layout->setContentsMargins(0, 0, 0, 0);
        tabs = new TabWidget(&top);
        layout->addWidget(tabs);
        top.resize(width, 400);
        top.show();
        // Lets the show and layout events run, so the tab widget has its real size before a test
        // adds pages and counts what fits.
        QCoreApplication::processEvents();
    }
};

// Tab rectangles as a bar would lay them out, edge to edge from x = 0. With the defaults tab 0
// covers 0 to 175, tab 1 covers 176 to 351 and tab 2 ends at 527, which is where the numbers in
// the drop tables come from.
QVector<QRect> tabsAt(int count, int width = 176, int height = 40)
{
    QVector<QRect> rects;
    for (int i = 0; i < count; ++i)
        rects.append(QRect(i * width, 0, width, height));
    return rects;
}

} // namespace

// The arithmetic tests feed plain numbers to free functions and need no window. The others build
// real tab widgets, change them step by step and compare GetPages(), the full list, with the tabs
// that are shown. The tests own their pages, so they empty the widgets while the pages still
// exist.
class tst_TabWidget : public QObject
{
    Q_OBJECT
private:
    // Every page is in at most one list; the tabs are the first listed pages.
    void checkInvariant(const QList<TabWidget*>& widgets, const QList<QWidget*>& pages)
    {
        // A failed check returns only from this helper: the test is marked as failed, but the
        // calling function goes on with its next line. A page in no list passes, as a closed one
        // should.
        for (QWidget* page : pages) {
            int lists = 0;
            for (TabWidget* tabs : widgets)
                lists += tabs->GetPages().count(page);
            QVERIFY2(lists <= 1, qPrintable(QStringLiteral("page in %1 lists").arg(lists)));
        }
        for (TabWidget* tabs : widgets) {
            const QList<QWidget*> listed = tabs->GetPages();
            QVERIFY(tabs->count() <= listed.size());
            for (int i = 0; i < tabs->count(); ++i)
                QCOMPARE(tabs->widget(i), listed.at(i));
            // Listed pages past the last tab are the overflow. With five pages and three tabs,
            // entries 3 and 4 must have no parent, or they would still hang in some window without
            // a tab.
            for (int i = tabs->count(); i < listed.size(); ++i)
                QVERIFY(!listed.at(i)->parentWidget());
        }
    }

private slots:
    void initTestCase();
    void visibleCount_data();
    void visibleCount();
    void fittedText_data();
    void fittedText();
    void dropMarker_data();
    void dropMarker();
    void dropIndex_data();
    void dropIndex();
    void tabsAreFixedWidth();
    void overflowAndPick();
    void overflowPicksByPageNotTitle();
    void closingAndReordering();
    void pageMovesBetweenWidgets();
    void fixedMainTab();
    void closingTheLastTabClosesTheWindow();
    void removeAllLeavesPagesHeldElsewhere();
    void dropFromOutsideIsRefused();
    void iconsFollowTheCurrentTab();
};

void tst_TabWidget::initTestCase()
{
    // Text widths decide whether a caption is cut, so all tests start from one named font and size
    // instead of the desktop's default.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
}

void tst_TabWidget::visibleCount_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<int>("expected");
    // Three tabs of 176 take 528 of the 600 pixels and a fourth would need 704. Two is the lowest
    // answer, even when the bar is only 10 pixels wide.
    QTest::newRow("600") << 600 << 176 << 3;
    QTest::newRow("300") << 300 << 176 << 2;
    QTest::newRow("tiny") << 10 << 176 << 2;
    QTest::newRow("wide") << 1920 << 176 << 10;
    // Six tabs of 100 would fill 600 exactly, yet 5 is expected, so the count is not the plain
    // quotient of the two widths.
    QTest::newRow("narrow tabs") << 600 << 100 << 5;
    // A tab width of zero must give the lowest count and not end in a division by zero.
    QTest::newRow("no tab width") << 600 << 0 << 2;
}

void tst_TabWidget::visibleCount()
{
    QFETCH(int, width);
    QFETCH(int, tabWidth);
    QFETCH(int, expected);
    QCOMPARE(Brennix::visibleTabCount(width, tabWidth), expected);
}

void tst_TabWidget::fittedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "Live";
    QTest::newRow("long") << "Recording schedule configuration";
    QTest::newRow("wrapped") << "Alarm Input\n List";
}

void tst_TabWidget::fittedText()
{
    QFETCH(QString, text);
    TabWidget tabs;
    // The expected text loses only its line break: "Alarm Input\n List" becomes "Alarm Input
    // List", as the space after the break stays.
    QString plain = text;
    plain.remove(QLatin1Char('\n'));
    const int width = tabs.fontMetrics().horizontalAdvance(plain);
    QVERIFY(width > 0); // a font is installed
    QString fitted = text;
    // checkText changes its argument in place and returns whether it had to shorten it, so it
    // works on a copy and the row's text stays as it was.
    const bool cut = tabs.checkText(fitted);
    // Of a 176 pixel tab, 80 are not available to the text. A caption 95 pixels wide is kept
    // whole, while one of 96 already counts as too long.
    QCOMPARE(cut, width + 80 >= 176);
    QVERIFY(!fitted.contains(QLatin1Char('\n')));
    if (cut)
        QVERIFY(tabs.fontMetrics().horizontalAdvance(fitted) <= 96);
    else
        QCOMPARE(fitted, plain);
}

void tst_TabWidget::dropMarker_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("fixedMain");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("left half of tab 1") << 3 << 0 << false << 180 << 176;
    // The marker moves 4 pixels to the left when the tab on its right is the current one: 176
    // becomes 172 here, and 352 becomes 348 when tab 2 is current.
    QTest::newRow("left half of current") << 3 << 1 << false << 180 << 172;
    QTest::newRow("right half of tab 1") << 3 << 0 << false << 300 << 352;
    QTest::newRow("right half before current") << 3 << 2 << false << 300 << 348;
    // Nothing may go before a fixed main tab, so even its left half puts the marker at its right
    // edge, 176.
    QTest::newRow("left half of fixed main") << 3 << 2 << true << 10 << 176;
    QTest::newRow("fixed main before current") << 3 << 1 << true << 10 << 172;
    QTest::newRow("beyond the last tab") << 3 << 0 << false << 700 << 528;
    // With no tab to stand beside there is no marker position, which is reported as -1.
    QTest::newRow("no tabs") << 0 << 0 << false << 10 << -1;
    // A drag names any position; the far ends read as off the tabs.
    QTest::newRow("forged position INT_MIN") << 3 << 0 << false << INT_MIN << 528;
    QTest::newRow("forged position INT_MAX") << 3 << 0 << false << INT_MAX << 528;
    // A position left of the bar is treated like one beyond the last tab: the marker goes to the
    // end, 3 * 176 = 528, and not to the start.
    QTest::newRow("left of the bar") << 3 << 1 << false << -5 << 528;
}

void tst_TabWidget::dropMarker()
{
    QFETCH(int, tabs);
    QFETCH(int, current);
    QFETCH(bool, fixedMain);
    QFETCH(int, x);
    QFETCH(int, expected);
    QCOMPARE(Brennix::dropMarkerX(tabsAt(tabs), current, 176, fixedMain, x), expected);
}

void tst_TabWidget::dropIndex_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("fixedMain");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    // The middle of a tab decides. Tab 1 has its middle near 264, so 180 inserts before it at
    // index 1 and 300 after it at index 2.
    QTest::newRow("left half") << 3 << false << 180 << 1;
    QTest::newRow("right half") << 3 << false << 300 << 2;
    // The same x of 10 gives 0 without a fixed main tab, but 1 with one, so the main tab keeps the
    // first place.
    QTest::newRow("over fixed main") << 3 << true << 10 << 1;
    QTest::newRow("left half of tab 0") << 3 << false << 10 << 0;
    QTest::newRow("beyond") << 3 << false << 900 << 3;
    QTest::newRow("empty bar") << 0 << false << 10 << 0;
    QTest::newRow("forged position INT_MIN") << 3 << false << INT_MIN << 3;
    QTest::newRow("forged position INT_MAX") << 3 << true << INT_MAX << 3;
}

void tst_TabWidget::dropIndex()
{
    QFETCH(int, tabs);
    QFETCH(bool, fixedMain);
    QFETCH(int, x);
    QFETCH(int, expected);
    QCOMPARE(Brennix::dropIndex(tabsAt(tabs), 176, fixedMain, x), expected);
}

void tst_TabWidget::tabsAreFixedWidth()
{
    Window window;
    Page a(1, "A"), b(2, "A rather long caption");
    window.tabs->addCustomTab(&a, QIcon(), a.title());
    window.tabs->addCustomTab(&b, QIcon(), b.title());
    QCOMPARE(window.tabs->GetTabBar()->tabRect(0).width(), 176);
    QCOMPARE(window.tabs->GetTabBar()->tabRect(1).width(), 176);
    // A new width must also reach tabs that are already in the bar, not just those added later.
    window.tabs->SetTabWidth(120);
    QCOMPARE(window.tabs->GetTabBar()->tabRect(1).width(), 120);
}

void tst_TabWidget::overflowAndPick()
{
    Window window(600); // three tabs fit
    QList<Page*> pages;
    QList<QWidget*> widgets;
    for (int i = 0; i < 5; ++i) {
        pages.append(new Page(i, QStringLiteral("Page %1").arg(i)));
        widgets.append(pages.last());
        window.tabs->addCustomTab(pages.last(), QIcon(), pages.last()->title());
        // checkTabs runs after each page, so pages 3 and 4 overflow as they arrive and the bar
        // stays at three tabs.
        window.tabs->checkTabs();
    }
    QCOMPARE(window.tabs->GetVisibleTabCount(), 3);
    QCOMPARE(window.tabs->count(), 3);
    QCOMPARE(window.tabs->GetPages().size(), 5);
    QVERIFY(pages[4]->IsPageHide());
    QVERIFY(!pages[1]->IsPageHide());
    checkInvariant({window.tabs}, widgets);

    // Picking an overflowed page brings it to the front as the current tab. The list keeps its
    // five pages; only their order and the set of shown tabs change.
    window.tabs->ShowTab(4);
    QCOMPARE(window.tabs->currentWidget(), pages[4]);
    QCOMPARE(window.tabs->widget(0), pages[4]);
    QVERIFY(!pages[4]->IsPageHide());
    QCOMPARE(window.tabs->GetPages().size(), 5);
    checkInvariant({window.tabs}, widgets);

    // Five tabs need 880 pixels, so at 1200 the hidden pages must return through the resize alone,
    // with no call to checkTabs from here.
    window.top.resize(1200, 400);
    QCoreApplication::processEvents();
    QCOMPARE(window.tabs->count(), 5);
    checkInvariant({window.tabs}, widgets);
    window.tabs->RemoveAll();
    qDeleteAll(pages);
}

void tst_TabWidget::overflowPicksByPageNotTitle()
{
    Window window(300); // two tabs fit
    Page a(1, "Same"), b(2, "Same"), c(3, "Same");
    for (Page* p : {&a, &b, &c})
        window.tabs->addCustomTab(p, QIcon(), p->title());
    window.tabs->checkTabs();
    QCOMPARE(window.tabs->count(), 2);
    QAction choose(QStringLiteral("Same"), nullptr);
    // The menu entry carries the page itself as a QObject pointer. All three titles are equal, so
    // a lookup by text could not tell c from a or b.
    choose.setData(QVariant::fromValue<QObject*>(&c));
    // The slot is called by name, directly and in this thread, so its effects are there on the
    // next line. The returned value only says that the call was made.
    QVERIFY(QMetaObject::invokeMethod(window.tabs, "popMenuClicked", Q_ARG(QAction*, &choose)));
    QCOMPARE(window.tabs->currentWidget(), &c);
    checkInvariant({window.tabs}, {&a, &b, &c});
    window.tabs->RemoveAll();
}

void tst_TabWidget::closingAndReordering()
{
    Window window;
    Page a(1, "A"), b(2, "B"), c(3, "C");
    for (Page* p : {&a, &b, &c})
        window.tabs->addCustomTab(p, QIcon(), p->title());
    // Moving the tab from 0 to 2 turns A, B, C into B, C, A. The page list has to follow the bar,
    // or later indexes would name the wrong page.
    window.tabs->GetTabBar()->moveTab(0, 2);
    QCOMPARE(window.tabs->GetPages(), (QList<QWidget*>{&b, &c, &a}));
    checkInvariant({window.tabs}, {&a, &b, &c});

    // Index 1 is C after the move. Closing unloads the page and takes it out of both the list and
    // the window, but does not delete it.
    QVERIFY(QMetaObject::invokeMethod(window.tabs, "OnCloseTab", Q_ARG(int, 1)));
    QCOMPARE(c.unloads, 1);
    QVERIFY(!c.IsOpened());
    QVERIFY(!c.parentWidget());
    QCOMPARE(window.tabs->GetPages(), (QList<QWidget*>{&b, &a}));
    checkInvariant({window.tabs}, {&a, &b, &c});

    window.tabs->RemoveTab(0);
    QVERIFY(!b.parentWidget());
    QCOMPARE(window.tabs->GetPages(), QList<QWidget*>{&a});
    window.tabs->RemoveAll();
}

void tst_TabWidget::pageMovesBetweenWidgets()
{
    Window first, second;
    Page a(1, "A"), b(2, "B"), c(3, "C");
    first.tabs->addCustomTab(&a, QIcon(), "A");
    first.tabs->addCustomTab(&b, QIcon(), "B");
    second.tabs->addCustomTab(&c, QIcon(), "C");
    // B is still listed in the first widget. Inserting it into the second must also take it out of
    // the first, leaving A there and B, C here.
    second.tabs->insertCustomTab(0, &b, QIcon(), "B", true);
    QCOMPARE(first.tabs->GetPages(), QList<QWidget*>{&a});
    QCOMPARE(second.tabs->GetPages(), (QList<QWidget*>{&b, &c}));
    checkInvariant({first.tabs, second.tabs}, {&a, &b, &c});

    // The same page inserted twice into one widget stays listed once.
    second.tabs->insertCustomTab(2, &b, QIcon(), "B", true);
    QCOMPARE(second.tabs->GetPages(), (QList<QWidget*>{&c, &b}));
    checkInvariant({first.tabs, second.tabs}, {&a, &b, &c});
    first.tabs->RemoveAll();
    second.tabs->RemoveAll();
}

void tst_TabWidget::fixedMainTab()
{
    Window window;
    Page main(0, "Main"), a(1, "A");
    window.tabs->GetTabBar()->SetFixMainTab(true);
    // After a fixed main tab into an empty list: clamped, nothing lost.
    window.tabs->addMainTab(&a, QIcon(), "A");
    QCOMPARE(window.tabs->GetPages(), QList<QWidget*>{&a});
    window.tabs->insertCustomTab(0, &main, QIcon(), "Main", true);
    // The call itself succeeds, but the fixed main tab must stay, which the two checks below show.
    QVERIFY(QMetaObject::invokeMethod(window.tabs, "OnCloseTab", Q_ARG(int, 0)));
    QCOMPARE(window.tabs->widget(0), &main);
    QCOMPARE(window.tabs->count(), 2);

    TabWidget plain;
    Page b(2, "B");
    // Without a fixed main tab there is nothing to add the page after, so addMainTab adds none.
    plain.addMainTab(&b, QIcon(), "B");
    QCOMPARE(plain.count(), 0);
    window.tabs->RemoveAll();
}

void tst_TabWidget::closingTheLastTabClosesTheWindow()
{
    Window window;
    Page a(1, "A");
    window.tabs->addCustomTab(&a, QIcon(), "A");
    QVERIFY(window.top.isVisible());
    // Closing the only tab hides the window around it. The window object lives on in this
    // function, so it can still be queried afterwards.
    QVERIFY(QMetaObject::invokeMethod(window.tabs, "OnCloseTab", Q_ARG(int, 0)));
    QVERIFY(!window.top.isVisible());
    QVERIFY(window.tabs->GetPages().isEmpty());
    QVERIFY(!a.parentWidget());
}

void tst_TabWidget::removeAllLeavesPagesHeldElsewhere()
{
    Window first, second;
    Page a(1, "A");
    first.tabs->addCustomTab(&a, QIcon(), "A");
    // Adding the page to the second widget moves it there. Clearing the first must then not take
    // it from its new parent.
    second.tabs->addCustomTab(&a, QIcon(), "A");
    first.tabs->RemoveAll();
    QVERIFY(second.tabs->isAncestorOf(&a));
    QCOMPARE(second.tabs->GetPages(), QList<QWidget*>{&a});
    second.tabs->RemoveAll();
}

// A drop carrying the drag format while no drag of this process runs (one
// from another program): refused, the bar unchanged. Forged drops during a
// drag of our own run on a real X server (tst_tabdragx11).
void tst_TabWidget::dropFromOutsideIsRefused()
{
    Window window;
    Page a(1, "A");
    window.tabs->addCustomTab(&a, QIcon(), "A");
    QMimeData forged;
    forged.setData(QStringLiteral("the dragpage address"), QByteArray::number(quintptr(0xdeadbeef)));
    const QPoint overBar(10, window.tabs->GetTabBar()->height() / 2);
    QDragEnterEvent enter(overBar, Qt::MoveAction, &forged, Qt::LeftButton, Qt::NoModifier);
    // The events go straight to the widget, entering first and then dropping as a real drag would,
    // but with no QDrag behind them.
    QCoreApplication::sendEvent(window.tabs, &enter);
    QDropEvent drop(overBar, Qt::MoveAction, &forged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.tabs, &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(window.tabs->count(), 1);

    QMimeData text;
    text.setText(QStringLiteral("hello"));
    // Data in some other format must already be turned down when it enters.
    QDragEnterEvent other(overBar, Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.tabs, &other);
    QVERIFY(!other.isAccepted());
    window.tabs->RemoveAll();
}

void tst_TabWidget::iconsFollowTheCurrentTab()
{
    QPixmap normal(8, 8), current(8, 8), bound(8, 8);
    normal.fill(Qt::gray);
    current.fill(Qt::blue);
    bound.fill(Qt::green);
    const std::map<EmButtonStatus, QIcon> icons{
        {EmButtonNormal, QIcon(normal)}, {EmButtonCurrent, QIcon(current)}, {EmButtonBindScreen, QIcon(bound)}};
    Window window;
    Page a(1, "A"), b(2, "B"), c(3, "C");
    for (Page* p : {&a, &b, &c}) {
        // The tabs are added with an empty QIcon, so the colours seen below come from the icons
        // set on the page for each state.
        p->SetIcon(icons);
        window.tabs->addCustomTab(p, QIcon(), p->title());
    }
    // C is bound to a screen but not current. The test does not cover which icon a page shows when
    // both are true.
    c.SetScreen(QStringLiteral("screen 2"));
    window.tabs->setCurrentIndex(1);
    const auto colourOf = [&](int i) {
        return window.tabs->tabIcon(i).pixmap(8, 8).toImage().pixel(4, 4);
    };
    QCOMPARE(colourOf(0), QColor(Qt::gray).rgb());
    QCOMPARE(colourOf(1), QColor(Qt::blue).rgb());
    QCOMPARE(colourOf(2), QColor(Qt::green).rgb());
    BrennixTest::grabToPng(&window.top, QStringLiteral("tabwidget"));
    window.tabs->RemoveAll();
}

BRENNIX_TEST_MAIN(tst_TabWidget)
#include "tst_tabwidget.moc"

// The four text-fitting item views: the entry's text as tool tip when it does
// not fit, shown by the view itself, and never written into the model.
#include "support/BrennixTest.h"

#include "foundation/widgets/autoFitListView.h"
#include "foundation/widgets/autoFitListWidget.h"
#include "foundation/widgets/autoFitTreeView.h"
#include "foundation/widgets/autoFitTreeWidget.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QToolTip>

// Checks the tool tips of four item views by laying out one entry with a known amount of spare
// room and sending a tip event at its centre. tipAt() is the shared path: it delivers the event to
// the viewport and reads back the tip on screen. The slack rows feed the four fitting tests, which
// also spy on dataChanged, so a view that stored its tip in the model would be caught. cleanup()
// has to run between rows because the tip window belongs to the whole application.
class tst_autoFitItemViews : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void listView_data();
    void listView();
    void listViewNeedsAStandardModel();
    void listWidget_data();
    void listWidget();
    void treeView_data();
    void treeView();
    void treeViewShowsModelTipWhenTextFits();
    void treeWidget_data();
    void treeWidget();

private:
    void addSlackColumns();
    // Sends a tool-tip event at the centre of rect; returns the tip shown, or
    // a null string when none is.
    static QString tipAt(QAbstractItemView* view, const QRect& rect);
};

static const QString kText = QStringLiteral("Main gate PTZ camera");

static QFont testFont()
{
    return QFont(QStringLiteral("DejaVu Sans"), 10);
}

// Qt Test calls this after each test function and data row. hideText() takes effect after a short
// delay, so the check polls; a tip left up would be read by the next tipAt() as its own.
void tst_autoFitItemViews::cleanup()
{
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

// Shared by the data functions. A slack of 0 means the text plus 10 fills the free space exactly,
// which still gives a tip; one pixel more does not.
void tst_autoFitItemViews::addSlackColumns()
{
    // Free space minus (text width + 10).
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("tip");
    QTest::newRow("narrow") << -30 << true;
    QTest::newRow("exactly the free width") << 0 << true;
    QTest::newRow("one pixel spare") << 1 << false;
}

// rect is in viewport coordinates, as visualRect() returns it, and the event needs the global
// position as well. sendEvent() runs the handler before it returns, so the tip can be read at
// once.
QString tst_autoFitItemViews::tipAt(QAbstractItemView* view, const QRect& rect)
{
    const QPoint pos = rect.center();
    QHelpEvent event(QEvent::ToolTip, pos, view->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(view->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void tst_autoFitItemViews::listView_data()
{
    addSlackColumns();
}

void tst_autoFitItemViews::listView()
{
    QFETCH(int, slack);
    QFETCH(bool, tip);
    QStandardItemModel model;
    // The model takes ownership of the item.
    model.appendRow(new QStandardItem(kText));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    autoFitListView view;
    QVERIFY(view.hasMouseTracking());
    view.setFont(testFont());
    view.setIconSize(QSize(16, 16));
    view.setModel(&model);
    const int textWidth = view.fontMetrics().horizontalAdvance(kText);
    // Free space here is the view's width less the 16 pixels of the icon.
    view.resize(textWidth + 10 + 16 + slack, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QString shown = tipAt(&view, view.visualRect(model.index(0, 0)));
    QCOMPARE(shown, tip ? kText : QString());
    QCOMPARE(changes.count(), 0);
    QVERIFY(!model.item(0)->data(Qt::ToolTipRole).isValid());
}

void tst_autoFitItemViews::listViewNeedsAStandardModel()
{
    QStringListModel model({kText});
    autoFitListView view;
    view.setModel(&model);
    // Far too narrow for the text, so a missing tip comes from the model's type and not from a
    // fit.
    view.resize(20, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(tipAt(&view, view.visualRect(model.index(0, 0))), QString());
}

void tst_autoFitItemViews::listWidget_data()
{
    addSlackColumns();
}

void tst_autoFitItemViews::listWidget()
{
    QFETCH(int, slack);
    QFETCH(bool, tip);
    autoFitListWidget view;
    view.setFont(testFont());
    view.setIconSize(QSize(20, 20));
    view.addItem(kText);
    QSignalSpy changes(view.model(), &QAbstractItemModel::dataChanged);
    const int textWidth = view.fontMetrics().horizontalAdvance(kText);
    view.resize(textWidth + 10 + 20 + slack, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QCOMPARE(tipAt(&view, view.visualItemRect(view.item(0))), tip ? kText : QString());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(view.item(0)->toolTip(), QString());
}

void tst_autoFitItemViews::treeView_data()
{
    addSlackColumns();
}

void tst_autoFitItemViews::treeView()
{
    QFETCH(int, slack);
    QFETCH(bool, tip);
    QStandardItemModel model;
    auto* group = new QStandardItem(QStringLiteral("Site"));
    group->appendRow(new QStandardItem(kText));
    model.appendRow(group);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy itemChanges(&model, &QStandardItemModel::itemChanged);

    autoFitTreeView view;
    QCOMPARE(view.iconSize(), QSize(20, 20));
    view.setFont(testFont());
    view.setModel(&model);
    // A stretched last section would take its width from the view and not from setColumnWidth()
    // below.
    view.header()->setStretchLastSection(false);
    // A child of a collapsed group has no visual rectangle to measure or aim at.
    view.expandAll();
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The cell of the child is the column less its indentation.
    const QModelIndex child = model.index(0, 0, model.index(0, 0));
    const int indent = view.columnWidth(0) - view.visualRect(child).width();
    const int textWidth = view.fontMetrics().horizontalAdvance(kText);
    view.setColumnWidth(0, textWidth + 10 + 20 + indent + slack);
    // Confirms that the indentation was measured rightly before the tip is judged.
    QCOMPARE(view.visualRect(child).width(), textWidth + 10 + 20 + slack);

    QCOMPARE(tipAt(&view, view.visualRect(child)), tip ? kText : QString());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(itemChanges.count(), 0);
    QVERIFY(!model.data(child, Qt::ToolTipRole).isValid());
}

// A tip already in the model must still come up when the text fits, so the view may step in for
// entries that are too wide but has to leave the others to the default handling.
void tst_autoFitItemViews::treeViewShowsModelTipWhenTextFits()
{
    QStandardItemModel model;
    auto* item = new QStandardItem(QStringLiteral("Lobby"));
    item->setToolTip(QStringLiteral("Lobby, 2 channels"));
    model.appendRow(item);
    autoFitTreeView view;
    view.setModel(&model);
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(tipAt(&view, view.visualRect(model.index(0, 0))), QStringLiteral("Lobby, 2 channels"));
}

void tst_autoFitItemViews::treeWidget_data()
{
    addSlackColumns();
}

void tst_autoFitItemViews::treeWidget()
{
    QFETCH(int, slack);
    QFETCH(bool, tip);
    autoFitTreeWidget view;
    view.setFont(testFont());
    view.setIconSize(QSize(16, 16));
    view.setRootIsDecorated(false);
    view.header()->setStretchLastSection(false);
    auto* item = new QTreeWidgetItem(QStringList{kText});
    view.addTopLevelItem(item);
    QSignalSpy changes(view.model(), &QAbstractItemModel::dataChanged);
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QModelIndex index = view.model()->index(0, 0);
    // What the cell loses to the column's left edge; added back below so that slack counts from
    // the cell's own width.
    const int inset = view.columnWidth(0) - view.visualRect(index).width();
    const int textWidth = view.fontMetrics().horizontalAdvance(kText);
    view.setColumnWidth(0, textWidth + 10 + 16 + inset + slack);

    QCOMPARE(tipAt(&view, view.visualRect(index)), tip ? kText : QString());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(item->toolTip(0), QString());
}

BRENNIX_TEST_MAIN_QAPP(tst_autoFitItemViews)
#include "tst_autofititemviews.moc"

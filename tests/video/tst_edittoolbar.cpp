/*
 * Runs the tool bar through Qt's data-driven tests: one slot clicks a button and counts four
 * signals, the other moves the bar and compares its place in the parent. Qt runs a slot once for
 * each row its _data partner added, so every row starts with a new bar. Columns are fetched by
 * name and must keep the type they were added with.
 */
#include "support/BrennixTest.h"

#include "video/EditToolBar.h"

#include <QAbstractButton>
#include <QSignalSpy>

using namespace DURID;

class tst_EditToolBar : public QObject
{
    Q_OBJECT
private slots:
    void buttons_data();
    void buttons();
    void locations_data();
    void locations();
};

void tst_EditToolBar::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("signal"); // 0 merge, 1 cancel, 2 restore, 3 save
    QTest::newRow("merge") << "mergeButton" << 0;
    QTest::newRow("cancel") << "cancelMergeButton" << 1;
    QTest::newRow("restore") << "restoreButton" << 2;
    QTest::newRow("save") << "saveButton" << 3;
}

// Each button gives its own signal and no other.
void tst_EditToolBar::buttons()
{
    QFETCH(QString, button);
    QFETCH(int, signal);
    EditToolBar bar;
    QSignalSpy merge(&bar, &EditToolBar::SignalMergeCell);
    QSignalSpy cancel(&bar, &EditToolBar::SignalCancelEdit);
    QSignalSpy restore(&bar, &EditToolBar::SignalRestore);
    QSignalSpy save(&bar, &EditToolBar::SignalSave);
    auto* found = bar.findChild<QAbstractButton*>(button);
    QVERIFY(found);
    found->click();
    // Each bool becomes 0 or 1, so the cancel row expects {0, 1, 0, 0}. A signal sent twice would
    // count 2 and fail too.
    QCOMPARE((QList<int>{merge.count(), cancel.count(), restore.count(), save.count()}),
             (QList<int>{signal == 0, signal == 1, signal == 2, signal == 3}));
}

void tst_EditToolBar::locations_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("toggled");
    QTest::addColumn<int>("y"); // in a 400 x 300 parent
    QTest::newRow("bottom to top") << int(EditToolBar::LocationBottom) << int(EditToolBar::LocationTop) << 0;
    QTest::newRow("top to bottom") << int(EditToolBar::LocationTop) << int(EditToolBar::LocationBottom) << 240;
    // MoveTo keeps even the value 7, and the next call without an argument then goes to the
    // bottom: 300 - 60 = 240.
    QTest::newRow("unknown to bottom") << 7 << int(EditToolBar::LocationBottom) << 240;
}

void tst_EditToolBar::locations()
{
    QFETCH(int, start);
    QFETCH(int, toggled);
    QFETCH(int, y);
    QWidget parent;
    parent.resize(400, 300);
    auto* bar = new EditToolBar(&parent);
    QCOMPARE(int(bar->Location()), int(EditToolBar::LocationBottom));
    bar->MoveTo(EditToolBar::ToolBarLocation(start));
    QCOMPARE(int(bar->Location()), start);
    bar->MoveTo();
    QCOMPARE(int(bar->Location()), toggled);
    QCOMPARE(bar->geometry(), QRect(80, y, 240, 60));
}

BRENNIX_TEST_MAIN(tst_EditToolBar)
#include "tst_edittoolbar.moc"

// The table model: rows and reversal, check and enabled states through sort,
// delete, check-all and updates, the size-text sort, lookups by id, and the
// model contract under QAbstractItemModelTester.

#include "support/BrennixTest.h"

#include "TableFixtures.h"

#include "sdk/dodazid/IVMSArray.h"
#include "views/VMSDownloadTaskModel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

using namespace TableFixtures;
using Ids = std::vector<unsigned int>;

namespace {

// Gives back one reference when the scope ends, also on the early return that a failed QVERIFY or
// QCOMPARE makes. It takes over the reference the caller already has and adds none of its own, so
// the pointer may not be null and the caller must not release it again. A copy would release the
// same reference twice; keep it as a plain local.
struct Held
{
    explicit Held(IVMSList* list) : p(list) {}
    ~Held() { p->Release(); }
    IVMSList* p;
};

// The model is built while the list is still held; the list reference goes as the function
// returns. From then on the model lives on the references it took itself, which the tests using it
// depend on.
std::unique_ptr<ChannelTable> table(const QStringList& specs)
{
    Held list(channels(specs));
    return std::make_unique<ChannelTable>(list.p);
}

// Same hand-over for a table given by its size alone; the records get the ids 1 to rows in list
// order, so in a fresh table row r shows id r + 1.
std::unique_ptr<ChannelTable> table(int rows)
{
    Held list(numbered(rows));
    return std::make_unique<ChannelTable>(list.p);
}

// Writes through column 0, the check column, and expects each write to be accepted. A failing
// QVERIFY returns from this helper and not from the calling test, which goes on with the rest of
// its steps although it is already marked as failed. With CheckEnabledRole and false the same
// helper disables rows.
void check(QAbstractItemModel& model, const std::vector<int>& rows, int role = CheckStateRole, bool value = true)
{
    for (int row : rows)
        QVERIFY(model.setData(model.index(row, 0), value, role));
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once per row of its _data
// partner. Each test builds its own models, so none depends on what an earlier one left behind.
class tst_VMSDataModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void passesTheModelTester();
    void rowsFollowReversal_data();
    void rowsFollowReversal();
    void setDataTakesOnlyCheckRoles_data();
    void setDataTakesOnlyCheckRoles();
    void sortOrders_data();
    void sortOrders();
    void sortKeepsSelectionAndStates();
    void deleteKeepsOtherStates_data();
    void deleteKeepsOtherStates();
    void removeRowsTellsTheViews();
    void checkAllSkipsDisabledRows();
    void updateShowsTheNewRecord();
    void lookupsByIdFollowEdits();
    void editableCells_data();
    void editableCells();
    void clearWithAndWithoutRelease();
    void rowStatesReadAndReplaced();
    void modelsDieWithTheirParent();
    void headerLabels();
};

// Runs after every test function and every data row, when the locals of the test are gone. The
// total spans all records in the process, so a reference kept by a model shows up at the data row
// that caused it.
void tst_VMSDataModel::cleanup()
{
    // Every test gives back every record reference it took.
    QCOMPARE(IVMSSerializable::GetLiveTotal(), 0);
}

// The tester checks the model each time it signals a change, so it has to be attached before the
// edits. The selection model adds persistent indexes that must survive them. The edits follow one
// another on a single model on purpose: each starts from the row order, states and reversal the
// previous one left.
void tst_VMSDataModel::passesTheModelTester()
{
    auto model = table(8);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QItemSelectionModel selection(model.get());
    selection.select(model->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    check(*model, {1, 4});
    IVMSDataCHN* extra = channel(100, "extra|10.0.0.9|1MB|x");
    // From here the row count goes 8, 9 after the insert, 8 after the delete and 6 after
    // removeRows, so the update below works on a table whose rows have already shifted.
    QCOMPARE(model->OnInsert(extra), 0);
    QCOMPARE(model->OnDelete(2), 0);
    QVERIFY(model->removeRows(0, 2));
    IVMSDataCHN* fresh = channel(100, "fresher");
    QCOMPARE(model->OnUpdate(extra, fresh), 0);
    model->sort(0, Qt::DescendingOrder);
    model->SetRevertion(true);
    // The update has put fresh in the place of extra, so extra is free to go in again. The table
    // now has two records with id 100, and the delete by record further down has to cope with
    // that.
    QCOMPARE(model->OnInsert(extra), 0);
    model->SetAllItemCheckState(true);
    model->sort(1);
    QCOMPARE(model->OnDelete(static_cast<IVMSData*>(extra)), 0);
    model->Clear(false);
    Held list(numbered(3));
    model->SetupModelData(list.p);
    QCOMPARE(model->rowCount(), 3);
    extra->Release();
    fresh->Release();

    // The one-column form, from no list to a list and back.
    VMSDownloadTaskModel tasks;
    QAbstractItemModelTester taskTester(&tasks, QAbstractItemModelTester::FailureReportingMode::QtTest);
    tasks.SetupModelData(list.p);
    tasks.SetRevertion(true);
    QCOMPARE(tasks.OnDelete(1), 0);
    tasks.SetupModelData(nullptr);
    QCOMPARE(tasks.rowCount(), 0);
}

void tst_VMSDataModel::rowsFollowReversal_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::newRow("in list order") << false;
    QTest::newRow("reversed") << true;
}

// Tests that view rows and data rows are kept apart: what the view asks for by row has to reach
// the right record in either direction.
void tst_VMSDataModel::rowsFollowReversal()
{
    QFETCH(bool, reversed);
    auto model = table(3);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->GetDetailCheckedCount(), 0);
    QCOMPARE(model->rowCount(model->index(0, 0)), 0); // a table: no children
    QVERIFY(!model->index(3, 0).isValid());
    QVERIFY(!model->index(0, 6).isValid());
    model->SetRevertion(reversed);
    QCOMPARE(ids(*model), reversed ? (Ids{3, 2, 1}) : (Ids{1, 2, 3}));
    // The index carries the id of the record it shows, not a row number: of three records, view
    // row 0 holds id 3 while reversed and id 1 otherwise.
    QCOMPARE(model->index(0, 0).internalId(), quintptr(reversed ? 3 : 1));

    // View row 0 checked and row 2 disabled: the states of the records shown.
    check(*model, {0});
    check(*model, {2}, CheckEnabledRole, false);
    // The state map is keyed by data row, while the writes above used view rows. With three rows,
    // view row 0 is data row 3 - 1 - 0 = 2 when reversed, so the check mark is found under key 2
    // and the disabled state under key 0.
    const auto& info = model->GetDataInfo();
    QCOMPARE(info.at(reversed ? 2u : 0u).checkState, quint32(Qt::Checked));
    QCOMPARE(info.at(reversed ? 0u : 2u).enabled, false);
    // A disabled row loses the enabled flag but stays selectable. The mask leaves other flags out
    // of the comparison.
    QCOMPARE(model->flags(model->index(2, 3)) & (Qt::ItemIsEnabled | Qt::ItemIsSelectable), Qt::ItemIsSelectable);
    QVERIFY(model->flags(model->index(1, 3)) & Qt::ItemIsEnabled);

    // A record inserted shows last, or first while reversed.
    IVMSDataCHN* extra = channel(4, "four");
    model->OnInsert(extra);
    extra->Release();
    QCOMPARE(model->index(reversed ? 0 : 3, 1).data().toUInt(), 4u);
    // The check mark stays with its record although the rows moved: while reversed, the insert at
    // view row 0 pushes record 3 from row 0 to row 1, and record 3 is still the checked one.
    QCOMPARE(checkedIds(*model), (Ids{reversed ? 3u : 1u}));
}

void tst_VMSDataModel::setDataTakesOnlyCheckRoles_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("withState");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("check column, check role") << 0 << int(CheckStateRole) << true << true;
    QTest::newRow("check column, enabled role") << 0 << int(CheckEnabledRole) << true << true;
    QTest::newRow("other column") << 1 << int(CheckStateRole) << true << false;
    QTest::newRow("display role") << 0 << int(Qt::DisplayRole) << true << false;
    QTest::newRow("row without state") << 0 << int(CheckStateRole) << false << false;
}

void tst_VMSDataModel::setDataTakesOnlyCheckRoles()
{
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(bool, withState);
    QFETCH(bool, accepted);
    auto model = table(4);
    // The map replaces all states at once, so leaving out key 2 takes the state of row 2 away, and
    // setData then has nothing to write to.
    if (!withState)
        model->SetDataInfo({{0, {}}, {1, {}}, {3, {}}}); // row 2 has none
    // The spies start after SetDataInfo, which signals dataChanged itself and would spoil the
    // counts below.
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy checks(model.get(), &VMSDataModel::SignalItemCheckStateChange);
    const QModelIndex cell = model->index(2, column);
    // Rows start unchecked and enabled, so this is the opposite of the current value for either
    // check role. Writing the value already there would be accepted without a signal, and the
    // count of one below would fail.
    const QVariant value = role == CheckEnabledRole ? false : true;
    QCOMPARE(model->setData(cell, value, role), accepted);
    if (!accepted) {
        QCOMPARE(changed.count(), 0);
        QCOMPARE(checks.count(), 0);
        return;
    }
    // Only the cell that changed is signalled.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), cell);
    QCOMPARE(changed.at(0).at(1).toModelIndex(), cell);
    // The enabled role is reported through the same signal as the check role, so both accepted
    // data rows expect one.
    QCOMPARE(checks.count(), 1);
    QCOMPARE(cell.data(role), value);
    // Setting the same value again changes nothing and says nothing.
    QVERIFY(model->setData(cell, value, role));
    QCOMPARE(changed.count(), 1);
}

// The expected ids are in view order. Ids follow the position of the spec, starting at 1: in
// sizes, a is 1 and e is 5. The third field of a spec is the size text shown in column 5, and "-"
// stands for an empty cell.
void tst_VMSDataModel::sortOrders_data()
{
    QTest::addColumn<QStringList>("specs");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<Ids>("expected");
    const QStringList sizes{"a||1.5GB", "b||700MB", "c||20MB", "d||-", "e||20MB"};
    // By value 20MB < 700MB < 1.5GB. Records 3 and 5 tie at 20MB and keep their list order, then
    // come 2 and 1, and the empty 4 closes the list.
    QTest::newRow("sizes ascending, empty last, ties stable")
        << sizes << int(SortModelSizeText) << 5 << int(Qt::AscendingOrder) << false << Ids{3, 5, 2, 1, 4};
    // Not the ascending result turned round: the tie still reads 3, 5 and record 4 still comes
    // last. A sort that simply reverses its output would give 4, 1, 2, 5, 3.
    QTest::newRow("sizes descending, empty still last")
        << sizes << int(SortModelSizeText) << 5 << int(Qt::DescendingOrder) << false << Ids{1, 2, 3, 5, 4};
    // Compared as text the first characters decide, "1" before "2" before "7", so 1.5GB comes out
    // smallest.
    QTest::newRow("sizes compared as text without the size mode")
        << sizes << int(SortModelPlain) << 5 << int(Qt::AscendingOrder) << false << Ids{1, 3, 5, 2, 4};
    // A bare number is a number of bytes, not a text cut by two digits.
    QTest::newRow("bare numbers are bytes")
        << QStringList{"a||1000", "b||2KB", "c||500", "d||1MB", "e||1 kb"} << int(SortModelSizeText) << 5
        << int(Qt::AscendingOrder) << false << Ids{3, 1, 5, 2, 4};
    QTest::newRow("numbers by value") << QStringList{"x", "y", "z"} << int(SortModelPlain) << 1
                                      << int(Qt::DescendingOrder) << false << Ids{3, 2, 1};
    QTest::newRow("texts, empty last") << QStringList{"pear", "-", "apple", "fig"} << int(SortModelPlain) << 0
                                       << int(Qt::AscendingOrder) << false << Ids{3, 4, 1, 2};
    // The expected view order is the same as without reversal, which means the data rows must lie
    // the other way round, as 2, 1, 4, 3.
    QTest::newRow("reversed: the order is what the view shows")
        << QStringList{"pear", "-", "apple", "fig"} << int(SortModelPlain) << 0 << int(Qt::AscendingOrder) << true
        << Ids{3, 4, 1, 2};
}

void tst_VMSDataModel::sortOrders()
{
    QFETCH(QStringList, specs);
    QFETCH(int, mode);
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(bool, reversed);
    QFETCH(Ids, expected);
    auto model = table(specs);
    // Mode and reversal are set before the sort, because both have a say in the order it has to
    // produce.
    model->SetSortModelType(SortModelType(mode));
    model->SetRevertion(reversed);
    model->sort(column, Qt::SortOrder(order));
    QCOMPARE(ids(*model), expected);
}

// Selection, check marks and the disabled state all have to travel with their records when the
// rows change places.
void tst_VMSDataModel::sortKeepsSelectionAndStates()
{
    auto model = table(QStringList{"delta", "alpha", "charlie", "bravo"});
    QItemSelectionModel selection(model.get());
    selection.setCurrentIndex(model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows); // delta
    check(*model, {0, 3});                                                // delta, bravo
    check(*model, {1}, CheckEnabledRole, false);                          // alpha
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    // The names give alpha, bravo, charlie, delta, so the ids read 2, 4, 3, 1. Record 1 moves from
    // row 0 to row 3 and takes the current index with it; the checked ids are listed in the new
    // view order as 4, 1.
    model->sort(0);
    QCOMPARE(ids(*model), (Ids{2, 4, 3, 1}));
    QCOMPARE(removed.count(), 0); // moved in place, not rebuilt
    // QItemSelectionModel keeps persistent indexes, so this holds only if the model moves those
    // along with the rows. After a model reset there would be no current index left.
    QCOMPARE(selection.currentIndex().row(), 3);
    QCOMPARE(selection.currentIndex().sibling(3, 1).data().toUInt(), 1u);
    QCOMPARE(selection.selectedRows().size(), 1);
    QCOMPARE(checkedIds(*model), (Ids{4, 1}));
    QCOMPARE(model->index(0, 0).data(CheckEnabledRole).toBool(), false);
    QCOMPARE(model->GetDetailCheckedCount(), 2);
}

void tst_VMSDataModel::deleteKeepsOtherStates_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("removed");
    QTest::newRow("first row") << "row" << 0 << true;
    QTest::newRow("middle row") << "row" << 2 << true;
    QTest::newRow("by record") << "record" << 2 << true;
    QTest::newRow("removeRows") << "removeRows" << 2 << true;
    QTest::newRow("row -1") << "row" << -1 << false;
    QTest::newRow("row past the end") << "row" << 100 << false;
    QTest::newRow("removeRows past the end") << "removeRows" << 5 << false;
}

void tst_VMSDataModel::deleteKeepsOtherStates()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(bool, removed);
    // Each data row runs in both directions. For row 2 unreversed, ids 1 to 5 become 1, 2, 4, 5;
    // records 2 and 4 stay checked, the latter now on row 2, and the disabled record 5 moves from
    // row 4 to row 3.
    for (bool reversed : {false, true}) {
        auto model = table(5);
        model->SetRevertion(reversed);
        const Ids before = ids(*model);
        check(*model, {1, 3});
        check(*model, {4}, CheckEnabledRole, false);
        const Ids checkedBefore = checkedIds(*model);
        const unsigned int disabledId = before[4];
        int result = 0;
        if (how == QLatin1String("row")) {
            result = model->OnDelete(row);
        } else if (how == QLatin1String("record")) {
            // A second object with the same id is passed, so the delete has to find its row by id
            // and not by pointer. Here row only picks that id from the order before.
            IVMSDataCHN* other = channel(before[size_t(row)], "same id, another record");
            result = model->OnDelete(static_cast<IVMSData*>(other));
            other->Release();
        } else {
            // The bool is turned into 0 or -1 so that one comparison serves all three ways of
            // deleting.
            result = model->removeRows(row, 1) ? 0 : -1;
        }
        QCOMPARE(result, removed ? 0 : -1);
        Ids expected = before;
        Ids expectedChecked = checkedBefore;
        if (removed) {
            expected.erase(expected.begin() + row);
            // Read only when a removal is expected, since row -1 or 100 would index outside the
            // vector. The rows deleted so far, 0 and 2, are unchecked and this erase finds
            // nothing; it starts to matter once a data row deletes row 1 or 3.
            expectedChecked.erase(std::remove(expectedChecked.begin(), expectedChecked.end(), before[size_t(row)]),
                                  expectedChecked.end());
        }
        QCOMPARE(ids(*model), expected);
        QCOMPARE(checkedIds(*model), expectedChecked);
        QCOMPARE(model->GetDetailCheckedCount(), int(expectedChecked.size()));
        // The disabled record sits on view row 4, which no data row deletes, so the search finds
        // it. A data row that removes row 4 would need its own handling here.
        const int disabledRow = int(std::find(expected.begin(), expected.end(), disabledId) - expected.begin());
        QCOMPARE(model->index(disabledRow, 0).data(CheckEnabledRole).toBool(), false);
    }
}

void tst_VMSDataModel::removeRowsTellsTheViews()
{
    auto model = table(6);
    QSignalSpy about(model.get(), &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy done(model.get(), &QAbstractItemModel::rowsRemoved);
    // A block of rows is announced once, not row by row. The signal gives the first and the last
    // row, both inclusive: 1 and 1 + 3 - 1 = 3.
    QVERIFY(model->removeRows(1, 3));
    QCOMPARE(about.count(), 1);
    QCOMPARE(about.at(0).at(1).toInt(), 1);
    QCOMPARE(about.at(0).at(2).toInt(), 3);
    QCOMPARE(done.count(), 1);
    QCOMPARE(ids(*model), (Ids{1, 5, 6}));
    // A table cell has no rows below it to remove, and a count of zero removes nothing. Both calls
    // are refused, and no signal may be sent for them.
    QVERIFY(!model->removeRows(0, 1, model->index(0, 0)));
    QVERIFY(!model->removeRows(0, 0));
    QCOMPARE(about.count(), 1);
}

void tst_VMSDataModel::checkAllSkipsDisabledRows()
{
    auto model = table(5);
    check(*model, {1, 3}, CheckEnabledRole, false);
    check(*model, {3}, CheckStateRole, false); // stays unchecked, though disabled
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy checks(model.get(), &VMSDataModel::SignalItemCheckStateChange);
    // Rows 1 and 3 hold records 2 and 4, which leaves 1, 3 and 5 to be checked. The views get one
    // dataChanged spanning column 0, while the check signal is sent once for each of the three
    // rows that changed.
    model->SetAllItemCheckState(true);
    QCOMPARE(checkedIds(*model), (Ids{1, 3, 5}));
    QCOMPARE(model->GetDetailCheckedCount(), 3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model->index(0, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model->index(4, 0));
    QCOMPARE(checks.count(), 3);
    model->SetAllItemCheckState(false);
    QCOMPARE(model->GetDetailCheckedCount(), 0);
}

void tst_VMSDataModel::updateShowsTheNewRecord()
{
    // Held takes over the reference that CreateObject returns. The model below is declared later
    // and so is destroyed before the list is released.
    Held list(IVMSList::CreateObject());
    IVMSDataCHN* old = channel(7, "old name");
    old->SetDevID(3);
    old->SetStreamURL("sim://old");
    list.p->Add(old);
    ChannelTable model(list.p);
    check(model, {0});
    QCOMPARE(old->GetRef(), 3L); // the test, the list and the model

    // The device id is left unset while the stream URL is set, so the checks can tell both halves
    // of the merge: a value given wins over the old one, a missing one is filled in.
    IVMSDataCHN* update = channel(7, "new name");
    update->SetStreamURL("sim://new");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QCOMPARE(model.OnUpdate(old, update), 0);
    // The model shows the very object passed in, not a copy, and the missing device id is written
    // into that object.
    QCOMPARE(model.GetRowData(0), update);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("new name"));
    QCOMPARE(QString::fromUtf8(update->GetStreamURL().GetText()), QStringLiteral("sim://new"));
    QCOMPARE(update->GetDevID(), 3u); // left empty: kept from the record shown
    QCOMPARE(model.index(0, 0).data(CheckStateRole).toBool(), true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(0, 0));
    // An update reports the whole row, columns 0 to 5, unlike setData, which reports one cell.
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(0, 5));
    QCOMPARE(old->GetRef(), 2L);    // the model gave its reference back
    QCOMPARE(update->GetRef(), 2L); // and took one of its own

    IVMSDataCHN* stranger = channel(99, "no such row");
    // An unknown or null old record is refused. The model may not keep a reference to update from
    // these calls, or cleanup would still count it.
    QCOMPARE(model.OnUpdate(stranger, update), -1);
    QCOMPARE(model.OnUpdate(nullptr, update), -1);
    stranger->Release();
    old->Release();
    update->Release();
}

void tst_VMSDataModel::lookupsByIdFollowEdits()
{
    auto model = table(40);
    // Compares the model's lookups with a search of its raw array for ids 0 to 45. That covers ids
    // with no record, below and above the 40 in use, and id 41, which an update brings in later.
    // The array is read only when the id was found, since the search answers -1 otherwise.
    const auto agrees = [&model]() {
        for (unsigned int id = 0; id <= 45; ++id) {
            IVMSArray* rows = model->GetRawData();
            const int expected = rows->FindByID(id);
            if (model->FindDataByID(int(id)) != expected)
                return false;
            if (model->GetRowDataByID(int(id)) != (expected < 0 ? nullptr : rows->Get(expected)))
                return false;
        }
        return true;
    };
    QVERIFY(agrees());
    model->OnDelete(0);
    // The first delete has shifted the rows, so row 17 is now record 19. A lookup still holding
    // the old positions would disagree from here on.
    model->OnDelete(17);
    QVERIFY(agrees());
    model->sort(0, Qt::DescendingOrder);
    QVERIFY(agrees());
    model->SetRevertion(true);
    // With 38 records left, view row 3 is data row 38 - 1 - 3 = 34, so the entries to correct
    // differ from those of an unreversed delete.
    model->OnDelete(3);
    QVERIFY(agrees());
    // Two records with one id: the first data row wins.
    IVMSDataCHN* twin = channel(30, "twin");
    model->OnInsert(twin);
    QVERIFY(agrees());
    model->OnDelete(static_cast<IVMSData*>(twin));
    QVERIFY(agrees());
    twin->Release();
    IVMSDataCHN* update = channel(41, "renamed");
    // The new record has another id than the one it replaces, so the lookup has to drop 20 and
    // learn 41 for the same row.
    QCOMPARE(model->OnUpdate(model->GetRowDataByID(20), update), 0);
    QCOMPARE(model->FindDataByID(20), -1);
    QVERIFY(agrees());
    update->Release();
}

// An empty set leaves its direction open as long as the other one has entries. With both filled a
// cell needs its column and its row listed; with both empty no cell is editable.
void tst_VMSDataModel::editableCells_data()
{
    QTest::addColumn<std::set<int>>("columns");
    QTest::addColumn<std::set<int>>("rows");
    QTest::addColumn<QString>("editable"); // "row,column" cells of the 3 x 3 corner
    QTest::newRow("nothing given") << std::set<int>{} << std::set<int>{} << "";
    QTest::newRow("only columns") << std::set<int>{2} << std::set<int>{} << "0,2 1,2 2,2";
    QTest::newRow("only rows") << std::set<int>{} << std::set<int>{1} << "1,0 1,1 1,2";
    QTest::newRow("both") << std::set<int>{0, 2} << std::set<int>{1} << "1,0 1,2";
}

void tst_VMSDataModel::editableCells()
{
    QFETCH(std::set<int>, columns);
    QFETCH(std::set<int>, rows);
    QFETCH(QString, editable);
    auto model = table(3);
    model->SetEditable(columns, rows);
    QStringList found;
    // Rows outside, columns inside: the cells are found in the order in which the expected strings
    // list them.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (model->flags(model->index(row, column)) & Qt::ItemIsEditable)
                found << QStringLiteral("%1,%2").arg(row).arg(column);
        }
    }
    QCOMPARE(found.join(QLatin1Char(' ')), editable);
}

void tst_VMSDataModel::clearWithAndWithoutRelease()
{
    auto model = table(3);
    check(*model, {0});
    // Clear(false) empties the table but leaves it usable, so the next insert works. Clear(true)
    // gives up the array itself: GetRawData is null, and inserts and deletes answer -1 instead of
    // reaching for it.
    QCOMPARE(model->Clear(false), 0);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->GetDetailCheckedCount(), 0);
    IVMSDataCHN* record = channel(9, "nine");
    QCOMPARE(model->OnInsert(record), 0);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->Clear(true), 0);
    QCOMPARE(model->GetRawData(), nullptr);
    QCOMPARE(model->OnInsert(record), -1);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->OnDelete(0), -1);
    record->Release();
}

void tst_VMSDataModel::rowStatesReadAndReplaced()
{
    auto model = table(3);
    ModelDataInfo checkedDisabled;
    checkedDisabled.id = 3;
    checkedDisabled.checkState = Qt::Checked;
    checkedDisabled.enabled = false;
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // Of the two keys, 2 is a row of the table and 7 is not, so one state remains. Replacing the
    // map is signalled once.
    model->SetDataInfo({{2, checkedDisabled}, {7, checkedDisabled}});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model->GetDataInfo().size(), size_t(1)); // rows 0 and 1 have none now; 7 is no row
    QCOMPARE(model->GetDetailCheckedCount(), 1);
    QVERIFY(!model->setData(model->index(0, 0), true, CheckStateRole));
    QCOMPARE(model->index(2, 0).data(CheckEnabledRole).toBool(), false);
    // The form for a single row gives row 0 a state where it had none and leaves row 2 alone, so
    // the checked count goes from 1 to 2.
    model->SetDataInfo(0, ModelDataInfo{1, Qt::Checked, true});
    QCOMPARE(model->GetDetailCheckedCount(), 2);
    QCOMPARE(model->GetDataInfo().at(0).checkState, quint32(Qt::Checked));
    QCOMPARE(changed.count(), 2);
}

void tst_VMSDataModel::modelsDieWithTheirParent()
{
    auto* parent = new QObject;
    Held list(numbered(2));
    QPointer<VMSDataModel> model = new ChannelTable(list.p, parent);
    QPointer<VMSDataModel> tasks = new VMSDownloadTaskModel(parent);
    QCOMPARE(tasks->columnCount(), 1);
    QCOMPARE(tasks->OnInsert(list.p->GetDataByIndex(0)), -1); // no list yet
    tasks->SetupModelData(list.p);
    QCOMPARE(tasks->rowCount(), 2);
    // Deleting the parent deletes both models, which the QPointers notice by turning null. The
    // record then has one reference left, that of the list, so both models gave theirs back.
    delete parent;
    QVERIFY(model.isNull());
    QVERIFY(tasks.isNull());
    QCOMPARE(list.p->GetDataByIndex(0)->GetRef(), 1L);
}

void tst_VMSDataModel::headerLabels()
{
    auto model = table(1);
    // Labels are given for columns 0 and 2 only: column 1 and the vertical header must answer with
    // an invalid value, while the alignment role is answered without any label.
    model->SetHeaderLabels({{0, QStringLiteral("Name")}, {2, QStringLiteral("Address")}});
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Address"));
    QVERIFY(!model->headerData(1, Qt::Horizontal).isValid());
    QVERIFY(!model->headerData(0, Qt::Vertical).isValid());
    QCOMPARE(model->headerData(0, Qt::Vertical, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    QVERIFY(model->IsRowChecked(0) == false);
    check(*model, {0});
    QVERIFY(model->IsRowChecked(0));
}

// The Q_OBJECT class is defined in this .cpp file, so its moc output has to be included below,
// after the class.
BRENNIX_TEST_MAIN_QAPP(tst_VMSDataModel)
#include "tst_vmsdatamodel.moc"

// The table models at a large installation: 100,000 rows of channels in the
// record collections, the table model, the paged proxy and the table view,
// each beside the plain Qt way of doing the same work (QList for the
// collections, QStandardItemModel with QSortFilterProxyModel for the rest).
#include "sdk/dodazid/IVMSArray.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSList.h"
#include "views/TableHeaderView.h"
#include "views/TableView.h"
#include "views/VMSPagedFilterModel.h"
#include "views/VMSTableDataModel.h"
#include "views/VMSViewDelegate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QResource>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The size of the shared tables and also the modulus of the names in cellText. It must share no
// factor with 7919, or names would repeat, and stay below about 271,000, or row * 7919 would
// overflow an int.
constexpr int kRows = 100000;

// Ids run upwards from firstId, so two calls with the same count give records that pair up by
// index. The vector holds the reference each record was created with; releaseAll gives it back.
std::vector<IVMSData*> makeRecords(int count, unsigned int firstId = 1)
{
    std::vector<IVMSData*> records;
    records.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        IVMSDataCHN* record = IVMSDataCHN::CreateObject();
        record->SetID(firstId + unsigned(i));
        records.push_back(record);
    }
    return records;
}

void releaseAll(std::vector<IVMSData*>& records)
{
    for (IVMSData* record : records)
        record->Release();
    // Emptied because the pointers may dangle once their references are gone.
    records.clear();
}

// The caller gets the array's creating reference and must release it. The vector keeps its own
// references, so the same records can fill a new array in the next iteration.
IVMSArray* arrayOf(const std::vector<IVMSData*>& records)
{
    IVMSArray* array = IVMSArray::CreateObject();
    for (IVMSData* record : records)
        array->Add(record);
    return array;
}

// A plain list holding one reference per record, as the array does.
QList<IVMSData*> listOf(const std::vector<IVMSData*>& records)
{
    QList<IVMSData*> list;
    list.reserve(int(records.size()));
    for (IVMSData* record : records) {
        // Without this the Release calls of the baselines would use up the vector's reference, and
        // the next iteration would work on freed records.
        record->AddRef();
        list.append(record);
    }
    return list;
}

// Deleting every row from the top, one at a time, as a client removing
// rows row by row does.
void CollectionDeleteTopDown(benchmark::State& state)
{
    std::vector<IVMSData*> records = makeRecords(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The timed loop empties the array, so it has to be filled again for every iteration, with
        // the clock stopped.
        IVMSArray* array = arrayOf(records);
        state.ResumeTiming();
        while (array->GetCount() > 0)
            array->Delete(0);
        state.PauseTiming();
        array->Release();
        state.ResumeTiming();
    }
    releaseAll(records);
}
BENCHMARK(CollectionDeleteTopDown)->Arg(kRows)->Unit(benchmark::kMillisecond);

void CollectionDeleteTopDown_baseline(benchmark::State& state)
{
    std::vector<IVMSData*> records = makeRecords(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QList<IVMSData*> list = listOf(records);
        state.ResumeTiming();
        // takeFirst only hands the pointer out, so the list's reference is given back by hand. The
        // records survive through the vector until releaseAll.
        while (!list.isEmpty())
            list.takeFirst()->Release();
    }
    releaseAll(records);
}
BENCHMARK(CollectionDeleteTopDown_baseline)->Arg(kRows)->Unit(benchmark::kMillisecond);

// Replacing every record by a newer one of the same id, as status updates do.
void CollectionReplaceAll(benchmark::State& state)
{
    std::vector<IVMSData*> records = makeRecords(int(state.range(0)));
    // Same ids as the records, 1 upwards, in the same order: records[i] and updates[i] both have
    // id i + 1.
    std::vector<IVMSData*> updates = makeRecords(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        IVMSArray* array = arrayOf(records);
        state.ResumeTiming();
        // Replace is given the old record and no position, so finding that record is part of what
        // is timed.
        for (size_t i = 0; i < records.size(); ++i)
            array->Replace(records[i], updates[i]);
        state.PauseTiming();
        array->Release();
        state.ResumeTiming();
    }
    releaseAll(records);
    releaseAll(updates);
}
BENCHMARK(CollectionReplaceAll)->Arg(kRows)->Unit(benchmark::kMillisecond);

// The plain list knows the position already: the floor for a replacement.
void CollectionReplaceAll_baseline(benchmark::State& state)
{
    std::vector<IVMSData*> records = makeRecords(int(state.range(0)));
    std::vector<IVMSData*> updates = makeRecords(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QList<IVMSData*> list = listOf(records);
        state.ResumeTiming();
        for (int i = 0; i < list.size(); ++i) {
            // The new reference is taken before the old one goes, an order that would hold even if
            // both were the same object.
            updates[size_t(i)]->AddRef();
            list[i]->Release();
            list[i] = updates[size_t(i)];
        }
        state.PauseTiming();
        // A QList of raw pointers releases nothing when it is destroyed. By now it holds the
        // updates, so these are the references taken in the loop above.
        for (IVMSData* record : list)
            record->Release();
        state.ResumeTiming();
    }
    releaseAll(records);
    releaseAll(updates);
}
BENCHMARK(CollectionReplaceAll_baseline)->Arg(kRows)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Tables of 100,000 channels in eight columns: name, id, address, device,
// channel, size, status and stream.

constexpr int kColumns = 8;

// The text depends on row and column alone, so both tables show the same data. The row counts from
// 0 and stands for the channel with id row + 1.
QString cellText(int row, int column)
{
    switch (column) {
    case 0:
        // 7919 shares no factor with 100,000, so the names are distinct but out of row order,
        // which gives the sorts real work: row 1 is "Camera 007919", row 13 gives 102947 % 100000,
        // "Camera 002947". Padding to six digits makes text order equal number order.
        return QStringLiteral("Camera %1").arg((row * 7919) % kRows, 6, 10, QLatin1Char('0'));
    case 1:
        return QString::number(row + 1);
    case 2:
        return QStringLiteral("10.%1.%2.%3").arg((row >> 16) & 255).arg((row >> 8) & 255).arg(row & 255);
    case 3:
        return QString::number(row / 16 + 1);
    case 4:
        return QString::number(row % 16);
    case 5:
        return QStringLiteral("%1MB").arg((row * 37) % 4096);
    case 6:
        return row % 3 ? QStringLiteral("online") : QStringLiteral("offline");
    default:
        return QStringLiteral("sim://nvr%1?ids=%2").arg(row / 16 + 1).arg(row % 16);
    }
}

class ChannelModel : public VMSTableDataModel
{
public:
    using VMSTableDataModel::VMSTableDataModel;
    // A cell has no children, as Qt expects of a flat table.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : kColumns; }

protected:
    // The row is worked out from the record's id, not from its place in the model, so the texts
    // stay with their record after a sort or a deletion. Only column 0 reads a stored field; the
    // others are computed by cellText.
    QVariant SplitDisplayColumn(IVMSData* record, int column) const override
    {
        const int row = int(record->GetID()) - 1;
        if (column == 0)
            return QString::fromUtf8(record->GetName().GetText());
        return cellText(row, column);
    }
};

// The ids must be row + 1, since ChannelModel subtracts 1 to get back to the row. The caller
// releases the list.
IVMSList* channelList(int rows)
{
    IVMSList* list = IVMSList::CreateObject();
    for (int row = 0; row < rows; ++row) {
        IVMSDataCHN* record = IVMSDataCHN::CreateObject();
        record->SetID(unsigned(row + 1));
        record->SetName(cellText(row, 0).toUtf8().constData());
        record->SetDevID(unsigned(row / 16 + 1));
        record->SetChannel(unsigned(row % 16));
        list->Add(record);
        // Gives back the creating reference, which leaves the record to the list.
        record->Release();
    }
    return list;
}

// The library's table: model, paged proxy (no paging) and table view.
struct LibraryTable
{
    explicit LibraryTable(int rows)
    {
        IVMSList* list = channelList(rows);
        model = std::make_unique<ChannelModel>(list);
        list->Release();
        proxy.setSourceModel(model.get());
        view.setModel(&proxy);
    }
    // Members are destroyed from the last to the first, so the view goes before the proxy and the
    // proxy before the model it reads. Keep this order.
    std::unique_ptr<ChannelModel> model;
    VMSPagedFilterModel proxy;
    DURID::TableView view;
};

// The plain Qt table: QStandardItemModel, QSortFilterProxyModel, QTableView.
struct PlainTable
{
    explicit PlainTable(int rows)
        : model(rows, kColumns)
    {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                auto* item = new QStandardItem(cellText(row, column));
                if (column == 0) {
                    item->setCheckable(true);
                    // Keyed by id, as the library's GetRowDataByID is, so that status updates can
                    // find their row without a search through the model.
                    byId.insert(row + 1, item);
                }
                // The model takes ownership of the item; 100,000 rows make 800,000 of them.
                model.setItem(row, column, item);
            }
        }
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
    }
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QTableView view;
    // Borrowed pointers: removing a row from the model deletes its item but leaves the entry here.
    QHash<int, QStandardItem*> byId;
};

// Built once and shared by the benchmarks that leave them usable (each
// puts back what it changes), so that the run stays short.
std::unique_ptr<LibraryTable> g_library;
std::unique_ptr<PlainTable> g_plain;

// The table has kRows rows whatever argument the benchmark was registered with. Callers fetch it
// before their timing loop, so the first one to ask does not have the building in its figures.
LibraryTable& sharedLibrary()
{
    if (!g_library)
        g_library = std::make_unique<LibraryTable>(kRows);
    return *g_library;
}

PlainTable& sharedPlain()
{
    if (!g_plain)
        g_plain = std::make_unique<PlainTable>(kRows);
    return *g_plain;
}

void CheckAll(benchmark::State& state)
{
    LibraryTable& table = sharedLibrary();
    bool checked = true;
    for (auto _ : state) {
        table.view.OnHeaderCheckChanged(checked);
        // Alternating keeps successive iterations from setting boxes to the state they already
        // have.
        checked = !checked;
    }
}
BENCHMARK(CheckAll)->Arg(kRows)->Unit(benchmark::kMillisecond);

void CheckAll_baseline(benchmark::State& state)
{
    PlainTable& table = sharedPlain();
    bool checked = true;
    for (auto _ : state) {
        // The plain way has no single call for the whole column: every row goes through the proxy
        // to the model and is announced on its own.
        for (int row = 0; row < table.proxy.rowCount(); ++row)
            table.proxy.setData(table.proxy.index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        checked = !checked;
    }
}
BENCHMARK(CheckAll_baseline)->Arg(kRows)->Unit(benchmark::kMillisecond);

void SortRows(benchmark::State& state)
{
    LibraryTable& table = sharedLibrary();
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        // This reorders the rows of the model itself, while the baseline sorts in the proxy and
        // leaves its source as it was. The order flips each time so that an iteration does not ask
        // for the order just made.
        table.model->sort(0, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(SortRows)->Arg(kRows)->Unit(benchmark::kMillisecond);

void SortRows_baseline(benchmark::State& state)
{
    PlainTable& table = sharedPlain();
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        table.proxy.sort(0, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(SortRows_baseline)->Arg(kRows)->Unit(benchmark::kMillisecond);

// Pages of 100 rows: from page 1 to page 2 and back.
void PageChange(benchmark::State& state)
{
    LibraryTable& table = sharedLibrary();
    // Starts on page 1, so the first navigation in the loop, to page 2, is already a real change.
    table.proxy.SetPageInfo(1, 100);
    int page = 1;
    int pages = 0, size = 0, total = 0;
    for (auto _ : state) {
        page = page == 1 ? 2 : 1;
        table.proxy.Navigate2Page(VMSPagedFilterModel::PageGiven, page, pages, size, total);
        // Asking for the row count brings work the proxy may have put off into the timing.
        benchmark::DoNotOptimize(table.proxy.rowCount());
    }
    // Back to no paging, since later benchmarks use the same proxy and need the whole table.
    table.proxy.SetPageInfo(1, -1);
}
BENCHMARK(PageChange)->Arg(kRows)->Unit(benchmark::kMillisecond);

// The plain proxy cannot page; the nearest plain work is filtering every
// row anew for another expression.
void PageChange_baseline(benchmark::State& state)
{
    PlainTable& table = sharedPlain();
    table.proxy.setFilterKeyColumn(1);
    bool first = true;
    for (auto _ : state) {
        // Column 1 holds the id, so the patterns let through 100 to 199 and 200 to 299: 100 rows,
        // as many as a page has. Both must be tested against every row.
        table.proxy.setFilterRegularExpression(first ? QStringLiteral("^1\\d\\d$") : QStringLiteral("^2\\d\\d$"));
        first = !first;
        benchmark::DoNotOptimize(table.proxy.rowCount());
    }
    // An empty expression matches everything, which gives the shared table its rows back.
    table.proxy.setFilterRegularExpression(QString());
}
BENCHMARK(PageChange_baseline)->Arg(kRows)->Unit(benchmark::kMillisecond);

// 1,000 status updates, each a new record for an id spread over the table.
void StatusUpdates(benchmark::State& state)
{
    LibraryTable& table = sharedLibrary();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<IVMSData*> updates;
        for (int i = 0; i < 1000; ++i) {
            IVMSDataCHN* update = IVMSDataCHN::CreateObject();
            // The step of 7919 scatters the ids without repeats: 1, 7920, 15839 and so on for i =
            // 0, 1, 2.
            update->SetID(unsigned((i * 7919) % state.range(0) + 1));
            update->SetStreamURL("sim://moved");
            updates.push_back(update);
        }
        state.ResumeTiming();
        for (IVMSData* update : updates) {
            // The lookup by id is timed with the update, as the baseline times its hash lookup and
            // indexFromItem.
            IVMSData* shown = table.model->GetRowDataByID(int(update->GetID()));
            table.model->OnUpdate(shown, update);
        }
        state.PauseTiming();
        releaseAll(updates);
        state.ResumeTiming();
    }
}
BENCHMARK(StatusUpdates)->Arg(kRows)->Unit(benchmark::kMillisecond);

void StatusUpdates_baseline(benchmark::State& state)
{
    PlainTable& table = sharedPlain();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            QStandardItem* item = table.byId.value(int((i * 7919) % state.range(0) + 1));
            const QModelIndex index = table.model.indexFromItem(item);
            // Column 7 is the stream. Only its text changes here; no record is created.
            table.model.setData(index.siblingAtColumn(7), QStringLiteral("sim://moved"));
        }
    }
}
BENCHMARK(StatusUpdates_baseline)->Arg(kRows)->Unit(benchmark::kMillisecond);

// 1,000 rows deleted one at a time from the top of the table, with the
// proxy and the view following.
void DeleteRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting cannot be undone, so this benchmark builds its own table and leaves the shared
        // one alone.
        auto table = std::make_unique<LibraryTable>(int(state.range(0)));
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            table->model->OnDelete(0);
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}
// The library picks the iteration count from the timed part alone; a fixed count of one keeps the
// untimed building of 100,000 rows from being repeated many times.
BENCHMARK(DeleteRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void DeleteRows_baseline(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<PlainTable>(int(state.range(0)));
        state.ResumeTiming();
        // Leaves stale pointers in byId, which is not read again before the table is thrown away.
        for (int i = 0; i < 1000; ++i)
            table->model.removeRow(0);
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DeleteRows_baseline)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// One paint of a table showing 50 rows of 8 columns.
template <class Table>
void paintTable(benchmark::State& state, Table& table)
{
    // Room for 50 rows of 20 pixels, 1000 in all, plus the header and 4 pixels to spare.
    table.view.resize(1400, 50 * 20 + table.view.horizontalHeader()->height() + 4);
    table.view.show();
    // Lets the show and the layout take effect first: the pixmap below copies the viewport's size,
    // and the first paint stays out of the timing.
    QApplication::processEvents();
    QPixmap target(table.view.viewport()->size());
    for (auto _ : state)
        table.view.viewport()->render(&target);
}

void PaintVisibleRows(benchmark::State& state)
{
    LibraryTable& table = sharedLibrary();
    std::vector<ActionInfo> actions(2);
    actions[0].iconPath = QStringLiteral(":res/default/image/icons/dev/table/preview_normal.png");
    actions[1].iconPath = QStringLiteral(":res/default/image/controlpanel/icon_delete.png");
    // The cast is unchecked and relies on the view having installed a VMSDelegate itself, as
    // LibraryTable sets none.
    auto* delegate = static_cast<VMSDelegate*>(table.view.itemDelegate());
    delegate->SetActionButtonRepo([&actions](QAbstractItemView*, const QStyleOptionViewItem&, const QModelIndex& index) {
        return index.column() == 6 ? &actions : nullptr;
    });
    paintTable(state, table);
}
BENCHMARK(PaintVisibleRows)->Arg(kRows)->Unit(benchmark::kMillisecond);

void PaintVisibleRows_baseline(benchmark::State& state)
{
    PlainTable& table = sharedPlain();
    paintTable(state, table);
}
BENCHMARK(PaintVisibleRows_baseline)->Arg(kRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, whose constructor picks the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The images of the resource bundle, from the library's folder beside ours.
    const QString bundle = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/vudoroz.xdll");
    // Registered only if the icons are not there already. Without the bundle the run goes on, with
    // the icons missing from the paint figures.
    if (!QFile::exists(QStringLiteral(":res/default/image/icons/tri_select.png")) && QFile::exists(bundle))
        QResource::registerResource(bundle, QString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The widgets go while the application still exists.
    g_library.reset();
    g_plain.reset();
    return 0;
}

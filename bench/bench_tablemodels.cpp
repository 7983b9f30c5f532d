// The table models at a large installation: 100,000 rows of channels in the
// record collections, the table model, the paged proxy and the table view,
// each beside the plain Qt way of doing the same work (QList for the
// collections, QStandardItemModel with QSortFilterProxyModel for the rest).
#include "sdk/dodazid/IVMSArray.h"
#include "sdk/dodazid/IVMSDataCHN.h"

#include <QApplication>
#include <QList>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kRows = 100000;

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
    records.clear();
}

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
    std::vector<IVMSData*> updates = makeRecords(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        IVMSArray* array = arrayOf(records);
        state.ResumeTiming();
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
            updates[size_t(i)]->AddRef();
            list[i]->Release();
            list[i] = updates[size_t(i)];
        }
        state.PauseTiming();
        for (IVMSData* record : list)
            record->Release();
        state.ResumeTiming();
    }
    releaseAll(records);
    releaseAll(updates);
}
BENCHMARK(CollectionReplaceAll_baseline)->Arg(kRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

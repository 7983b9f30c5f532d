// The group tree at a large site (channels in groups of 50): building it,
// a filter keystroke, play-status updates and check-all, each beside a plain
// QStandardItemModel tree of the same shape in a QTreeView, the way a Qt
// client would do the same work without the library.
//
// The baselines keep their own item pointers for status updates (the
// cheapest lookup there is); their filter is a recursive
// QSortFilterProxyModel. Both views are shown, 800 by 600, groups collapsed.
#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/DODAzid.h"
#include "views/GroupTreeView.h"

#include <QApplication>
#include <QFileInfo>
#include <QResource>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Times a GroupTreeView and a PlainTree on the same records, which siteOf builds once per channel
// count and keeps for later benchmarks. Each benchmark prepares its tree first, then changes it in
// the timed loop and processes events there, so that the resulting layout and repaint are part of
// the figure. The update and check benchmarks flip their value from pass to pass, since setting
// the same state again could cost less. Group and channel numbers follow from PerGroup on both the
// building and the updating side, so the two must stay in step.
constexpr int PerGroup = 50;

// Groups "Site g" with channels "Site g Camera c".
IVMSList* siteOf(int channels)
{
    static std::map<int, IVMSList*> sites;
    // A reference to the map's slot, which is created as null on the first request for this size;
    // assigning list below fills the cache.
    IVMSList*& list = sites[channels];
    if (list)
        return list;
    list = IVMSList::CreateObject();
    // Whole groups only: 10000 channels give 200 groups, and a remainder below PerGroup would be
    // dropped.
    for (int g = 0; g < channels / PerGroup; ++g) {
        IVMSDataGRP* group = IVMSDataGRP::CreateObject();
        group->SetID(g + 1);
        const QByteArray name = "Site " + QByteArray::number(g + 1);
        group->SetName(name.constData());
        for (int c = 0; c < PerGroup; ++c) {
            IVMSDataGRPVideoItem* item = IVMSDataGRPVideoItem::CreateObject();
            // Channel IDs start at 1 and run on across the groups: the first channel of the second
            // group gets 1 * 50 + 0 + 1 = 51. PlayStatus computes its IDs by the same rule.
            item->SetID(g * PerGroup + c + 1);
            item->SetName((name + " Camera " + QByteArray::number(c + 1)).constData());
            group->AddItem(item);
            // Gives up the reference held since CreateObject. The records are read again long
            // after this, so the group has to hold its own.
            item->Release();
        }
        list->Add(group);
        group->Release();
    }
    return list;
}

struct Icons
{
    QIcon group = VADEvuzore::getCommonIcon(QStringLiteral("group"));
    QIcon video = VADEvuzore::getCommonIcon(QStringLiteral("chn_video"));
    QIcon playing = VADEvuzore::getCommonIcon(QStringLiteral("chn_video_play"));
};

const Icons& icons()
{
    // Made on the first call, which must come after main has set up the application and the
    // resources, and not deleted, so no QIcon is destroyed after the QApplication.
    static const Icons* held = new Icons;
    return *held;
}

std::unique_ptr<GroupTreeView> groupTree(int channels)
{
    auto tree = std::make_unique<GroupTreeView>();
    tree->setItemType(16);
    tree->setCheckable(true);
    tree->setDragEnabled(true);
    tree->resize(800, 600);
    tree->show();
    tree->create(siteOf(channels));
    // Works off the events of showing and filling the tree here, so they don't fall into the
    // caller's first timed pass.
    QCoreApplication::processEvents();
    return tree;
}

// The plain tree: the same items, texts, tool tips, icons, check boxes and
// record pointers.
struct PlainTree
{
    QTreeView view;
    // Owned here because a view doesn't take ownership of the model set on it.
    std::unique_ptr<QStandardItemModel> model;
    // Indexed by the channel's number across the site, from 0. The items belong to the model, so
    // the pointers hold only until it is replaced or reset.
    std::vector<QStandardItem*> channels;

    PlainTree()
    {
        view.setHeaderHidden(true);
        view.resize(800, 600);
        view.show();
    }
    void build(IVMSList* site)
    {
        auto made = std::make_unique<QStandardItemModel>();
        channels.clear();
        for (int g = 0; g < site->GetCount(); ++g) {
            auto* record = static_cast<IVMSDataGRP*>(site->GetDataByIndex(g));
            const QString name = record->GetName().ToQString();
            auto* group = new QStandardItem(icons().group, name);
            group->setToolTip(name);
            group->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(record)), Qt::UserRole);
            group->setCheckable(true);
            group->setAutoTristate(true);
            group->setCheckState(Qt::Unchecked);
            for (int c = 0; c < record->GetItemCount(VMS_TYPE_GROUP_VIDEO); ++c) {
                IVMSData* member = record->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, c);
                const QString text = member->GetName().ToQString();
                auto* channel = new QStandardItem(icons().video, text);
                channel->setToolTip(text);
                channel->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(member)), Qt::UserRole);
                channel->setCheckable(true);
                channel->setCheckState(Qt::Unchecked);
                channel->setEditable(false);
                group->appendRow(channel);
                channels.push_back(channel);
            }
            // The group is added once it is full, so the model announces one new row and not one
            // for each channel.
            made->appendRow(group);
        }
        // setModel gives the view a new selection model and leaves the old one alive, so it is
        // fetched before the call and deleted after it. On the first build it is null, and
        // deleting null does nothing.
        QItemSelectionModel* selection = view.selectionModel();
        view.setModel(made.get());
        delete selection;
        // made now holds the previous model, which is freed on return, when the view no longer
        // uses it.
        model.swap(made);
        QCoreApplication::processEvents();
    }
};

void BuildTree(benchmark::State& state)
{
    IVMSList* site = siteOf(int(state.range(0)));
    GroupTreeView tree;
    tree.setItemType(16);
    tree.setCheckable(true);
    tree.resize(800, 600);
    tree.show();
    for (auto _ : state) {
        // Emptying the tree and the events that follow stay off the clock; only filling and
        // showing it counts.
        state.PauseTiming();
        tree.destroy();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        tree.create(site);
        QCoreApplication::processEvents();
    }
}

void BuildTree_baseline(benchmark::State& state)
{
    IVMSList* site = siteOf(int(state.range(0)));
    PlainTree plain;
    for (auto _ : state) {
        state.PauseTiming();
        plain.view.setModel(nullptr);
        plain.model.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        plain.build(site);
    }
}

// One keystroke of "Camera 42" typed into a filter box after another.
QString nextKeystroke(int& typed)
{
    static const QString word = QStringLiteral("Camera 42");
    // Runs from 1 to the word's 9 letters and then starts over: 0 gives "C", 8 gives "Camera 42",
    // and 9 gives "C" again, so one step in nine widens the match.
    typed = typed % word.size() + 1;
    return word.left(typed);
}

void FilterKeystroke(benchmark::State& state)
{
    auto tree = groupTree(int(state.range(0)));
    int typed = 0;
    for (auto _ : state) {
        tree->filterItem(nextKeystroke(typed));
        QCoreApplication::processEvents();
    }
}

void FilterKeystroke_baseline(benchmark::State& state)
{
    PlainTree plain;
    plain.build(siteOf(int(state.range(0))));
    QSortFilterProxyModel proxy;
    // Keeps a group whose channels match. Without it "Site 1", which doesn't contain "Camera",
    // would be hidden along with its channels.
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setSourceModel(plain.model.get());
    plain.view.setModel(&proxy);
    QCoreApplication::processEvents();
    int typed = 0;
    for (auto _ : state) {
        proxy.setFilterFixedString(nextKeystroke(typed));
        QCoreApplication::processEvents();
    }
    // proxy is destroyed before plain, so the view goes back to the source model first.
    plain.view.setModel(plain.model.get());
}

// Status updates of count channels spread over the site, then a repaint.
template <class Update>
void statusUpdates(benchmark::State& state, int count, Update update)
{
    const int channels = int(state.range(0));
    // 64 updates over 10000 channels land 156 apart. The lower bound of 1 keeps a count above the
    // number of channels from hitting channel 0 alone.
    const int step = std::max(1, channels / count);
    int status = 1;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            update((i * step) % channels, status);
        status = 1 - status;
        QCoreApplication::processEvents();
    }
    // The rate is count times the iterations over the time, and kInvert turns it into time per
    // update: 64 updates in 100 passes taking 2 s give 3200 per second, or 0.3125 ms each.
    state.counters["time_per_update"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PlayStatus(benchmark::State& state, int count)
{
    auto tree = groupTree(int(state.range(0)));
    // Turns the index back into the IDs set in siteOf: channel 125 is in group 125 / 50 + 1 = 3
    // and has ID 126.
    statusUpdates(state, count, [&tree](int channel, int status) {
        tree->setItemPlayStatus(unsigned(channel / PerGroup + 1), unsigned(channel + 1), status);
    });
}

void PlayStatus_baseline(benchmark::State& state, int count)
{
    PlainTree plain;
    plain.build(siteOf(int(state.range(0))));
    statusUpdates(state, count, [&plain](int channel, int status) {
        plain.channels[size_t(channel)]->setIcon(status ? icons().playing : icons().video);
    });
}

void PlayStatus64(benchmark::State& state) { PlayStatus(state, 64); }
void PlayStatus64_baseline(benchmark::State& state) { PlayStatus_baseline(state, 64); }
// The count equals the number of channels, so the step is 1 and a pass updates each channel once.
void PlayStatusBurst(benchmark::State& state) { PlayStatus(state, int(state.range(0))); }
void PlayStatusBurst_baseline(benchmark::State& state) { PlayStatus_baseline(state, int(state.range(0))); }

void CheckAll(benchmark::State& state)
{
    auto tree = groupTree(int(state.range(0)));
    bool checked = true;
    for (auto _ : state) {
        tree->SetAllItemCheckState(checked ? Qt::Checked : Qt::Unchecked);
        checked = !checked;
        QCoreApplication::processEvents();
    }
}

void CheckAll_baseline(benchmark::State& state)
{
    PlainTree plain;
    plain.build(siteOf(int(state.range(0))));
    bool checked = true;
    for (auto _ : state) {
        const Qt::CheckState check = checked ? Qt::Checked : Qt::Unchecked;
        for (int g = 0; g < plain.model->rowCount(); ++g) {
            QStandardItem* group = plain.model->item(g);
            // QStandardItem doesn't pass its check state down to its children, so the loop below
            // sets them one by one.
            group->setCheckState(check);
            for (int c = 0; c < group->rowCount(); ++c)
                group->child(c)->setCheckState(check);
        }
        checked = !checked;
        QCoreApplication::processEvents();
    }
}

// The arguments are a chain of calls such as ->Arg(10000), pasted behind both registrations so
// that the pair runs at the same sizes. A function called name_baseline has to exist.
#define TREE_BENCHMARK(name, ...)                                                                  \
    BENCHMARK(name)->Unit(benchmark::kMillisecond) __VA_ARGS__;                                    \
    BENCHMARK(name##_baseline)->Unit(benchmark::kMillisecond) __VA_ARGS__

TREE_BENCHMARK(BuildTree, ->Arg(10000)->Arg(100000));
TREE_BENCHMARK(FilterKeystroke, ->Arg(100000));
TREE_BENCHMARK(PlayStatus64, ->Arg(10000)->Arg(100000));
TREE_BENCHMARK(PlayStatusBurst, ->Arg(10000)->Arg(100000));
TREE_BENCHMARK(CheckAll, ->Arg(100000));

} // namespace

int main(int argc, char** argv)
{
    // Only a default: a platform set in the environment is kept. It must be settled before
    // QApplication is constructed, which loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The icons come from the resource bundle beside the library.
    if (!QFileInfo::exists(QStringLiteral(":res/default/image/common/group.png")))
        QResource::registerResource(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/vudoroz.xdll"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

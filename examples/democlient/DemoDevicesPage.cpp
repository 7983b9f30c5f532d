/*
 * Fills a table with recorders and cameras, taken from the session or made up by count, and lets
 * the user filter, page, check and delete them. Both sources end in the model's show(), which
 * takes the records with a map of recorder names and addresses, where a camera's row finds its
 * recorder by id. The view sees the model through a paging and filtering proxy, so an index from
 * the view has to be mapped back before it reaches the model. After a load the table returns to
 * page 1 and the labels are written anew.
 */
#include "DemoDevicesPage.h"
#include "DemoHeading.h"

#include "DemoPages.h"

#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSDataDEV.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/VaREvover.h"
#include "views/TableHeaderView.h"
#include "views/TableView.h"
#include "views/VMSDelegate.h"
#include "views/VMSPagedFilterModel.h"
#include "views/VMSTableDataModel.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Read by the page's constructor alone, so a new value changes pages made later and not one
// already open.
int g_generatedRows = 0;

// The values are the model's column numbers, so their order is the order on screen; ColumnCount
// has to stay last to give the number of columns.
enum Column { ColumnName, ColumnType, ColumnDevice, ColumnAddress, ColumnChannel, ColumnStatus, ColumnActions, ColumnCount };
enum Action { ActionPreview = 1, ActionDelete = 2 };

// A recorder counts as online without being asked. A camera's state is read from the text of its
// stream address, and "fail=offline" is looked for first, so an address with both marks shows
// "Offline".
QString statusOf(const IVMSData* record)
{
    if (record->GetType() != VMS_TYPE_DEVICE_VIDEO)
        return QStringLiteral("Online");
    const QString url = QString::fromUtf8(static_cast<const IVMSDataCHN*>(record)->GetStreamURL().GetText());
    if (url.contains(QLatin1String("fail=offline")))
        return QStringLiteral("Offline");
    if (url.contains(QLatin1String("fail=login")))
        return QStringLiteral("Login failed");
    return QStringLiteral("Online");
}

} // namespace

// Recorders and their cameras in one table. A camera that cannot be reached
// may not be checked.
class DemoChannelModel : public VMSTableDataModel
{
public:
    DemoChannelModel(QObject* parent)
        : VMSTableDataModel(nullptr, parent)
    {
        SetHeaderLabels({{ColumnName, QStringLiteral("Name")}, {ColumnType, QStringLiteral("Type")},
                         {ColumnDevice, QStringLiteral("Recorder")}, {ColumnAddress, QStringLiteral("Address")},
                         {ColumnChannel, QStringLiteral("Channel")}, {ColumnStatus, QStringLiteral("Status")},
                         {ColumnActions, QStringLiteral("Actions")}});
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The table is flat: a row used as a parent has no columns, and so no children.
        return parent.isValid() ? 0 : ColumnCount;
    }

    // Rebuilds from the list; the devices' names and addresses are kept for
    // their cameras' rows.
    void show(IVMSList* list, QHash<unsigned int, QPair<QString, QString>> devices)
    {
        // Stored before the records go in, so that a cell drawn while the model fills already
        // finds its recorder's name.
        m_devices = std::move(devices);
        SetupModelData(list);
        // Relies on SetupModelData having made the rows. The value set is whether the box can be
        // used, not whether it is checked, so rows that are "Offline" or "Login failed" lose their
        // check box's use.
        for (int row = 0; row < GetRowCount(); ++row) {
            if (statusOf(GetRowData(row)) != QLatin1String("Online"))
                setData(index(row, 0), false, CheckEnabledRole);
        }
    }

protected:
    QVariant SplitDisplayColumn(IVMSData* record, int column) const override
    {
        const bool camera = record->GetType() == VMS_TYPE_DEVICE_VIDEO;
        // The cast is made for recorders too, but the pointer is used only where camera is true;
        // every new use needs the same guard.
        const auto* channel = static_cast<const IVMSDataCHN*>(record);
        // A camera looks up its recorder's entry and a recorder its own, so both kinds of row
        // share the two lookups below. An id that is not in the map gives empty text.
        const unsigned int deviceId = camera ? channel->GetDevID() : record->GetID();
        switch (column) {
        case ColumnName:
            return QString::fromUtf8(record->GetName().GetText());
        case ColumnType:
            return camera ? QStringLiteral("Camera") : QStringLiteral("Recorder");
        case ColumnDevice:
            return m_devices.value(deviceId).first;
        case ColumnAddress:
            return m_devices.value(deviceId).second;
        case ColumnChannel:
            // Channels are stored from 0 and shown from 1, so stored channel 0 reads "1". The
            // number stays a number in the QVariant rather than becoming text; a recorder's cell
            // is empty.
            return camera ? QVariant(channel->GetChannel() + 1) : QVariant();
        case ColumnStatus:
            return statusOf(record);
        default:
            return QString(); // the delegate's buttons
        }
    }

    QVariant GetToolTip(const QModelIndex& index) const override
    {
        IVMSData* record = GetRowData(index.row());
        if (!record || record->GetType() != VMS_TYPE_DEVICE_VIDEO)
            return QVariant();
        return QString::fromUtf8(static_cast<IVMSDataCHN*>(record)->GetStreamURL().GetText());
    }

private:
    QHash<unsigned int, QPair<QString, QString>> m_devices; // id -> name, address
};

// Has to be called before the page is made to have an effect; zero or less leaves the page on the
// site's own rows.
void DemoDevicesPage::SetGeneratedRows(int rows)
{
    g_generatedRows = rows;
}

DemoDevicesPage::DemoDevicesPage(void* server)
    : PageBase(DemoDevices)
    , m_server(server)
{
    SetLabelText(QStringLiteral("Devices"));
    // One icon serves all three button states, so the page's button looks the same whether current
    // or not.
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("chn_video"));
    SetIcon({{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(demoHeading(QStringLiteral("Recorders and cameras of the site"), this));

    auto* tools = new QHBoxLayout;
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("devicesFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter this page"));
    m_filter->setClearButtonEnabled(true);
    tools->addWidget(m_filter, 1);
    auto* deleteChecked = new QPushButton(QStringLiteral("Delete checked"), this);
    tools->addWidget(deleteChecked);
    auto* site = new QPushButton(QStringLiteral("Show the site"), this);
    tools->addWidget(site);
    auto* generated = new QPushButton(QStringLiteral("Fill with 100,000 rows"), this);
    generated->setObjectName(QStringLiteral("devicesGenerate"));
    tools->addWidget(generated);
    layout->addLayout(tools);

    m_model = new DemoChannelModel(this);
    m_proxy = new VMSPagedFilterModel(this);
    // Row numbers differ between the two models from here on: the view and the delegate speak in
    // the proxy's rows, while GetRowData and OnDelete take the source model's.
    m_proxy->setSourceModel(m_model);
    m_proxy->setIpColumn(ColumnAddress);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_view = new DURID::TableView(this);
    m_view->setObjectName(QStringLiteral("devicesTable"));
    m_view->setModel(m_proxy);
    m_view->SetSortableColumns({ColumnActions}, ColumnCount, true);
    m_view->verticalHeader()->setVisible(false);
    m_view->verticalHeader()->setDefaultSectionSize(28);
    m_view->SetColumnWidth({150, 160, 170, 180, 190, 200});
    layout->addWidget(m_view, 1);

    // Row actions: preview any camera, delete any row.
    auto* delegate = static_cast<VMSDelegate*>(m_view->itemDelegate());
    // Static because the delegate is handed a pointer to this vector and reads it after the
    // constructor has returned. All pages of this kind share the one list.
    static std::vector<ActionInfo> actions = []() {
        std::vector<ActionInfo> list(2);
        list[0].iconPath = QStringLiteral(":res/default/image/icons/dev/table/preview_normal.png");
        list[0].id = ActionPreview;
        list[0].toolTip = QStringLiteral("Preview");
        list[1].iconPath = QStringLiteral(":res/default/image/controlpanel/icon_delete.png");
        list[1].id = ActionDelete;
        list[1].toolTip = QStringLiteral("Delete");
        return list;
    }();
    // Buttons are offered in the actions column alone; null stands for a cell without any.
    delegate->SetActionButtonRepo([](QAbstractItemView*, const QStyleOptionViewItem&, const QModelIndex& index) {
        return index.column() == ColumnActions ? &actions : nullptr;
    });
    connect(delegate, &VMSDelegate::SignalActionTriggered, this,
            [this](QAbstractItemView*, QModelIndex index, int action) { onAction(index, action); });

    auto* paging = new QHBoxLayout;
    m_checked = new QLabel(this);
    paging->addWidget(m_checked);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("devicesStatus"));
    paging->addWidget(m_status, 1);
    paging->addWidget(new QLabel(QStringLiteral("Rows per page"), this));
    m_pageSize = new QComboBox(this);
    // Each entry carries its size as item data, which is what SetPageInfo is given; the text is
    // only for show. "All" carries -1 in place of a size.
    for (int size : {10, 20, 50, 100})
        m_pageSize->addItem(QString::number(size), size);
    m_pageSize->addItem(QStringLiteral("All"), -1);
    // Chosen before the signal is connected below, so it starts no paging; the first load reads
    // the size from the box itself.
    m_pageSize->setCurrentIndex(0);
    paging->addWidget(m_pageSize);
    auto* previous = new QPushButton(QStringLiteral("Previous"), this);
    paging->addWidget(previous);
    m_pageInfo = new QLabel(this);
    paging->addWidget(m_pageInfo);
    auto* next = new QPushButton(QStringLiteral("Next"), this);
    paging->addWidget(next);
    layout->addLayout(paging);

    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Escaped so that typed characters stand for themselves: "10.0" then matches that dot and
        // not, say, "1010". Without it a half-typed bracket would be an invalid expression.
        m_proxy->setFilterRegularExpression(
            QRegularExpression(QRegularExpression::escape(text), QRegularExpression::CaseInsensitiveOption));
        updateCheckedCount();
    });
    connect(m_pageSize, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() {
        m_proxy->SetPageInfo(1, m_pageSize->currentData().toInt());
        updatePageInfo();
    });
    connect(previous, &QPushButton::clicked, this, [this]() { goToPage(VMSPagedFilterModel::PagePrevious); });
    connect(next, &QPushButton::clicked, this, [this]() { goToPage(VMSPagedFilterModel::PageNext); });
    connect(deleteChecked, &QPushButton::clicked, this, &DemoDevicesPage::deleteChecked);
    connect(site, &QPushButton::clicked, this, &DemoDevicesPage::showSite);
    connect(generated, &QPushButton::clicked, this, [this]() { showGenerated(100000); });
    connect(m_view, &DURID::TableView::SignalRowSelectionChanged, this, &DemoDevicesPage::updateCheckedCount);
    // Both ways of deleting rely on this for the page numbers, as they refresh only the count of
    // checked rows themselves.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DemoDevicesPage::updatePageInfo);

    // Done last, because either load writes to the labels and reads the page size box made above.
    if (g_generatedRows > 0)
        showGenerated(g_generatedRows);
    else
        showSite();
}

DemoDevicesPage::~DemoDevicesPage() = default;

// Gathers each recorder followed directly by its cameras, which is the order the model receives.
// Without a session, or when the device list cannot be read, the table is emptied and the status
// says 0 rows.
void DemoDevicesPage::showSite()
{
    IVMSList* rows = IVMSList::CreateObject();
    QHash<unsigned int, QPair<QString, QString>> devices;
    IVMSList* list = IVMSList::CreateObject();
    if (m_server && ZyCGetVMSObjectList(m_server, VMS_TYPE_DEVICE, list) == 0) {
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* device = static_cast<IVMSDataDEV*>(list->GetDataByIndex(i));
            devices.insert(device->GetID(), {QString::fromUtf8(device->GetDisplayName().GetText()),
                                             QString::fromUtf8(device->GetAddress().GetText())});
            // Added before its cameras are asked for, so a recorder whose channel list fails still
            // has its row. The code relies on rows keeping its records alive once the lists they
            // came from are released.
            rows->Add(device);
            IVMSList* channels = IVMSList::CreateObject();
            if (ZyCGetVideoChnList(m_server, device->GetID(), channels) == 0) {
                for (int c = 0; c < channels->GetCount(); ++c)
                    rows->Add(channels->GetDataByIndex(c));
            }
            channels->Release();
        }
    }
    list->Release();
    m_model->show(rows, std::move(devices));
    rows->Release();
    m_status->setText(QStringLiteral("%1 rows from the site").arg(m_model->GetRowCount()));
    // The new rows may fill fewer pages than the old ones, so paging starts over at page 1 with
    // the size now chosen.
    m_proxy->SetPageInfo(1, m_pageSize->currentData().toInt());
    updatePageInfo();
    updateCheckedCount();
}

// Makes camera rows only; the recorders exist just as entries in the map. The time shown covers
// making the records, filling the model and setting the page, since the timer is read after all
// three.
void DemoDevicesPage::showGenerated(int count)
{
    QElapsedTimer timer;
    timer.start();
    // 16 cameras a recorder; every 97th camera offline.
    IVMSList* rows = IVMSList::CreateObject();
    QHash<unsigned int, QPair<QString, QString>> devices;
    for (int i = 0; i < count; ++i) {
        const unsigned int device = unsigned(i / 16 + 1);
        if (i % 16 == 0)
            devices.insert(device, {QStringLiteral("NVR-%1").arg(device, 5, 10, QLatin1Char('0')),
                                    QStringLiteral("10.%1.%2.%3").arg(device >> 16).arg((device >> 8) & 255).arg(device & 255)});
        IVMSDataCHN* camera = IVMSDataCHN::CreateObject();
        camera->SetID(unsigned(100000 + i));
        // The factor scatters the names, so that sorting by name has work to do. With 100,000
        // rows, row 0 is "Camera 000001", row 1 "Camera 007920" and row 13 "Camera 002948".
        camera->SetName(QStringLiteral("Camera %1").arg((i * 7919) % count + 1, 6, 10, QLatin1Char('0')).toUtf8().constData());
        camera->SetDevID(device);
        camera->SetChannel(unsigned(i % 16));
        camera->SetStreamURL(i % 97 == 0 ? "sim://generated?ids=1&fail=offline" : "sim://generated?ids=1");
        rows->Add(camera);
        // Gives up the reference from CreateObject; the list's hold on the camera is what keeps it
        // from here on.
        camera->Release();
    }
    m_model->show(rows, std::move(devices));
    rows->Release();
    m_proxy->SetPageInfo(1, m_pageSize->currentData().toInt());
    m_status->setText(QStringLiteral("%1 generated rows, built in %2 ms").arg(count).arg(timer.elapsed()));
    updatePageInfo();
    updateCheckedCount();
}

// Navigate2Page needs variables to write its answer to, but they are not used afterwards:
// updatePageInfo asks the proxy again, so the label has a single source.
void DemoDevicesPage::goToPage(int navigator)
{
    int page = m_proxy->CurrentPage();
    int pages = 0;
    int size = 0;
    int total = 0;
    m_proxy->Navigate2Page(VMSPagedFilterModel::PageNavigator(navigator), page, pages, size, total);
    updatePageInfo();
    updateCheckedCount();
}

void DemoDevicesPage::updatePageInfo()
{
    int total = 0;
    int pages = 0;
    int page = 0;
    int size = 0;
    m_proxy->GetPageInfo(total, pages, page, size);
    // A table without rows has no pages, and the label then reads "of 1" rather than "of 0".
    m_pageInfo->setText(QStringLiteral("Page %1 of %2 (%3 rows)").arg(page).arg(std::max(pages, 1)).arg(total));
}

// Asks the source model and not the proxy, so checked rows on other pages count as well.
void DemoDevicesPage::updateCheckedCount()
{
    m_checked->setText(QStringLiteral("%1 checked").arg(m_model->GetDetailCheckedCount()));
}

// Walks the source model, so checked rows on other pages or hidden by the filter are deleted too.
// With rows 2 and 5 checked, 5 goes first and 2 is still row 2.
void DemoDevicesPage::deleteChecked()
{
    // From the last row up, so that the rows still to go keep their places.
    for (int row = m_model->GetRowCount() - 1; row >= 0; --row) {
        if (m_model->index(row, 0).data(CheckStateRole).toBool())
            m_model->OnDelete(row);
    }
    updateCheckedCount();
}

void DemoDevicesPage::onAction(const QModelIndex& index, int action)
{
    // The index comes from the view and so counts the proxy's rows; used unmapped, it would pick
    // another record after sorting, filtering or a change of page.
    const QModelIndex source = m_proxy->mapToSource(index);
    IVMSData* record = m_model->GetRowData(source.row());
    if (!record)
        return;
    // Copied before the deletion, after which the record may be gone while the status line still
    // needs its name.
    const QString name = QString::fromUtf8(record->GetName().GetText());
    if (action == ActionDelete) {
        m_model->OnDelete(source.row());
        m_status->setText(QStringLiteral("Deleted %1").arg(name));
        updateCheckedCount();
    } else {
        m_status->setText(QStringLiteral("Preview of %1").arg(name));
    }
}

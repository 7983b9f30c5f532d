/*
 * Reads the site's camera names once and builds three boxes of controls from them, with a fourth
 * set of values for the stay time. The channel panel and the tour both take the names in the same
 * order, so index i is the same camera in each when the page opens. The controls report through
 * signals, and their handlers only rewrite labels on the page; no choice made here is sent to the
 * session.
 */
#include "DemoControlsPage.h"

#include "DemoPages.h"

#include "foundation/Applicatioin.h"
#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/VaREvover.h"
#include "widgets/DragRowTableView.h"
#include "widgets/LineEditByLimit.h"
#include "widgets/QRDialog.h"
#include "widgets/QRWidget.h"
#include "widgets/ZySliderWithEdit.h"
#include "widgets/channelsPanel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

const int kMaxChosen = 4;

// The names of every camera of the site, device by device.
QStringList siteCameras(void* server)
{
    QStringList names;
    IVMSList* devices = IVMSList::CreateObject();
    // Without a session, or when the device list fails, the result is an empty list, which the
    // callers have to cope with.
    if (server && ZyCGetVMSObjectList(server, VMS_TYPE_DEVICE, devices) == 0) {
        for (int d = 0; d < devices->GetCount(); ++d) {
            IVMSList* channels = IVMSList::CreateObject();
            // A device whose channels cannot be read is left out and the others still count. Its
            // list is released either way, and the names remain valid because fromUtf8() copies
            // them.
            if (ZyCGetVideoChnList(server, devices->GetDataByIndex(d)->GetID(), channels) == 0) {
                for (int c = 0; c < channels->GetCount(); ++c)
                    names << QString::fromUtf8(channels->GetDataByIndex(c)->GetName().GetText());
            }
            channels->Release();
        }
    }
    devices->Release();
    return names;
}

// The tour list's rows: the number in a box on the left, the camera beside it.
class TourDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The 40 pixels added here are the same 40 by which paint() shifts the text; both must
        // change together or long names are cut.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 40, 30);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shifted = option;
        shifted.rect.adjust(40, 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
        // The view shows column 1, so the number is fetched from column 0 of the same row.
        const QString number = index.sibling(index.row(), 0).data().toString();
        // The view uses one painter for all rows: without save and restore the pens set here would
        // carry over to the next row.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        // The row's width cancels out, so the box keeps its size: in a row 200 wide and 30 high
        // the right edge moves by -168, which leaves a box 26 wide and 19 high, 6 pixels from the
        // left.
        painter->drawRect(option.rect.adjusted(6, 5, -option.rect.width() + 32, -6));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(QRect(option.rect.left() + 6, option.rect.top(), 28, option.rect.height()),
                          Qt::AlignCenter, number);
        painter->restore();
    }
};

QGroupBox* group(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    // The layout must stay a QVBoxLayout: makeChannelPanel() casts it back to add nested layouts,
    // which the QLayout interface does not offer.
    box->setLayout(new QVBoxLayout);
    return box;
}

} // namespace

DemoControlsPage::DemoControlsPage(void* server)
    : PageBase(DemoControls)
{
    SetLabelText(QStringLiteral("Controls"));
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("device"));
    SetIcon({{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}});
    const QStringList cameras = siteCameras(server);
    auto* layout = new QGridLayout(this);
    layout->addWidget(makeConnectionCode(), 0, 0);
    layout->addWidget(makeChannelPanel(cameras), 0, 1);
    layout->addWidget(makeTour(cameras), 1, 0, 1, 2);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
}

QWidget* DemoControlsPage::makeConnectionCode()
{
    QGroupBox* box = group(QStringLiteral("Connect a second client"), this);
    // Where this client is connected and as whom; never the password.
    const QStringList servers = VADEvuzore::GetAppSetting(QStringLiteral("server/address")).toStringList();
    // The first configured server counts; the fallback is used when the setting is missing or
    // empty.
    const QString server = servers.value(0, QStringLiteral("127.0.0.1:9000"));
    // Both values go in with one arg() call, so a "%2" inside the server's text would not be taken
    // for the user's place.
    const QString details = QStringLiteral("http://%1/longpolling\nuser=%2")
                                .arg(server, DURID::Applicatioin::GetApp()->GetUsername());
    auto* code = new DURID::QRWidget(box);
    code->setObjectName(QStringLiteral("connectioncode"));
    code->setFixedSize(216, 216);
    code->SetQRString(details);
    box->layout()->addWidget(code);
    auto* caption = new QLabel(details, box);
    box->layout()->addWidget(caption);
    auto* larger = new QPushButton(QStringLiteral("Show larger"), box);
    // The details are captured by value, since the click comes long after this method has
    // returned. The dialog can live on the stack because exec() returns only once it is closed.
    connect(larger, &QPushButton::clicked, this, [this, details]() {
        QRDialog dialog(this);
        dialog.SetTitle(QStringLiteral("Connection"));
        dialog.SetDefaultButton(DURID::FrameLessDialog::ConfirmButton);
        dialog.SetQRString(details);
        dialog.resize(380, 440);
        dialog.exec(DURID::ShowApplicationModal);
    });
    box->layout()->addWidget(larger);
    return box;
}

QWidget* DemoControlsPage::makeChannelPanel(const QStringList& cameras)
{
    QGroupBox* box = group(QStringLiteral("Channels for the wall (at most %1)").arg(kMaxChosen), this);
    // The panel is made for 16 channels or more, while the next calls show one button per camera:
    // 6 cameras give a panel for 16 with 6 shown, 20 cameras give 20 and 20. With no cameras all
    // 16 are shown.
    m_channels = new channelsPanel(box, unsigned(qMax(16, int(cameras.size()))));
    m_channels->setObjectName(QStringLiteral("channelspanel"));
    m_channels->setShowChannels(unsigned(cameras.isEmpty() ? 16 : cameras.size()));
    // The maximum is set before anything is checked, so it holds for the first choice as well.
    m_channels->setMaxBtnCheckNum(kMaxChosen);
    // The two cameras that fail on this site cannot be chosen.
    for (int i = 0; i < cameras.size(); ++i) {
        if (cameras.at(i).contains(QLatin1String("Fence")) || cameras.at(i).contains(QLatin1String("Stairs")))
            m_channels->setBtnEnable(i, false);
    }
    box->layout()->addWidget(m_channels);
    m_chosen = new QLabel(box);
    box->layout()->addWidget(m_chosen);
    // The text is worked out from the panel's present state and not from the signal's arguments,
    // so it can also be called after changes made in code. The names are captured by value because
    // the connections outlive this method.
    const auto showChosen = [this, cameras]() {
        QStringList names;
        for (int i = 0; i < cameras.size(); ++i) {
            if (m_channels->getBtnCheck(i))
                names << cameras.at(i);
        }
        m_chosen->setText(QStringLiteral("%1 of %2 chosen: %3")
                              .arg(m_channels->getBtnCheckNum())
                              .arg(kMaxChosen)
                              .arg(names.join(QStringLiteral(", "))));
    };
    connect(m_channels, &channelsPanel::btnClicked, this, showChosen);
    auto* all = new QPushButton(QStringLiteral("Choose the first %1").arg(kMaxChosen), box);
    connect(all, &QPushButton::clicked, this, [this, showChosen]() {
        // Everything is unchecked first: cameras chosen earlier would otherwise take up places
        // under the maximum and the first ones might not get in.
        m_channels->setAllBtnsCheck(false);
        m_channels->setAllBtnsCheck(true);
        showChosen();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addStretch();
    static_cast<QVBoxLayout*>(box->layout())->addLayout(buttons);
    m_channels->setBtnCheck(0, true);
    m_channels->setBtnCheck(5, true);
    // Called directly, so the label does not depend on the panel signalling checks made in code.
    showChosen();

    // The stay time of each camera on the wall, by slider or typed.
    auto* form = new QFormLayout;
    auto* stay = new ZySliderWithEdit(box);
    stay->setOrientation(Qt::Horizontal);
    stay->setRange(10, 300);
    stay->setValue(30);
    auto* stayEdit = new LineEditByLimit(box);
    stayEdit->setMaximumWidth(60);
    // This binding is the only link between slider and edit; the page itself copies no value from
    // one to the other.
    stay->setBoundEdit(stayEdit);
    auto* row = new QHBoxLayout;
    row->addWidget(stay, 1);
    row->addWidget(stayEdit);
    form->addRow(QStringLiteral("Stay time (s)"), row);
    static_cast<QVBoxLayout*>(box->layout())->addLayout(form);
    static_cast<QVBoxLayout*>(box->layout())->addStretch();
    return box;
}

QWidget* DemoControlsPage::makeTour(const QStringList& cameras)
{
    QGroupBox* box = group(QStringLiteral("Camera tour: drag a row to change the order"), this);
    m_tour = new QStandardItemModel(this);
    // Column 0 holds the stop's number, counted from 1, and column 1 the camera's name.
    // TourDelegate depends on this order.
    for (int i = 0; i < cameras.size(); ++i)
        m_tour->appendRow({new QStandardItem(QString::number(i + 1)), new QStandardItem(cameras.at(i))});
    auto* list = new DragRowTableView(box);
    list->setObjectName(QStringLiteral("tourlist"));
    list->SetModel(m_tour);
    list->setModelColumn(1);
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    list->setItemDelegate(new TourDelegate(list));
    box->layout()->addWidget(list);
    m_moved = new QLabel(QStringLiteral("The tour runs from the top."), box);
    box->layout()->addWidget(m_moved);
    connect(list, &DragRowTableView::sigRowChange, this, [this](int from, int to) {
        // The signal's rows count from 0 and the stops from 1: a move from row 4 to row 0 reads
        // "Moved stop 5 to before stop 1."
        m_moved->setText(QStringLiteral("Moved stop %1 to before stop %2.").arg(from + 1).arg(to + 1));
    });
    return box;
}

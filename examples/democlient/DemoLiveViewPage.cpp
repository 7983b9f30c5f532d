#include "DemoLiveViewPage.h"

#include "DemoLayoutEditor.h"
#include "DemoPages.h"

#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/VaREvover.h"
#include "video/VideoPanel.h"
#include "video/VideoPanelGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QStringList siteChannels(void* server)
{
    QStringList names;
    if (!server)
        return names;
    IVMSList* devices = IVMSList::CreateObject();
    if (ZyCGetVMSObjectList(server, VMS_TYPE_DEVICE, devices) == 0) {
        for (int i = 0; i < devices->GetCount(); ++i) {
            IVMSList* channels = IVMSList::CreateObject();
            if (ZyCGetVideoChnList(server, devices->GetDataByIndex(i)->GetID(), channels) == 0) {
                for (int c = 0; c < channels->GetCount(); ++c)
                    names << QString::fromUtf8(channels->GetDataByIndex(c)->GetName().GetText());
            }
            channels->Release();
        }
    }
    devices->Release();
    return names;
}

// A cell that shows the name of the camera at its place.
class ChannelCell : public DURID::VideoPanelGrid
{
public:
    ChannelCell(DURID::VideoPanel* panel, const DemoLiveViewPage* page)
        : VideoPanelGrid(panel)
        , m_page(page)
    {
        SetPanelBackGround(QColor(24, 28, 36));
        SetSplitterColor(QColor(64, 68, 78));
        SetFocusColor(QColor(255, 170, 30));
    }

    void OnPaintClient(QPainter* painter, const QRect& rect) override
    {
        const QString name = m_page->channelName(Index());
        painter->setPen(name.isEmpty() ? QColor(110, 110, 120) : QColor(230, 230, 235));
        painter->drawText(rect, Qt::AlignCenter | Qt::TextWordWrap,
                          name.isEmpty() ? QStringLiteral("No camera") : name);
        painter->setPen(QColor(140, 140, 150));
        painter->drawText(rect.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop, QString::number(Index() + 1));
    }

private:
    const DemoLiveViewPage* m_page;
};

class ChannelPanel : public DURID::VideoPanel
{
public:
    ChannelPanel(QWidget* parent, const DemoLiveViewPage* page)
        : VideoPanel(DURID::GridPlain, parent)
        , m_page(page)
    {
    }
    DURID::VideoPanelGrid* CreateGrid() override { return new ChannelCell(this, m_page); }

private:
    const DemoLiveViewPage* m_page;
};

} // namespace

DemoLiveViewPage::DemoLiveViewPage(void* server)
    : PageBase(DemoLiveView)
    , m_channels(siteChannels(server))
{
    SetLabelText(QStringLiteral("Live view"));
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("chn_video"));
    SetIcon({{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}});

    auto* layoutButton = new QToolButton(this);
    layoutButton->setObjectName(QStringLiteral("liveLayouts"));
    layoutButton->setText(QStringLiteral("Layout"));
    layoutButton->setPopupMode(QToolButton::InstantPopup);
    auto* layouts = new QMenu(layoutButton);
    for (unsigned int id = 1; id <= DURID::VideoPanelLayout::MaxCells; ++id) {
        if (!DURID::VideoPanelLayout::GetPredefinedLayout(id))
            continue;
        QAction* action = layouts->addAction(QStringLiteral("%1 %2").arg(id).arg(id == 1 ? "cell" : "cells"));
        connect(action, &QAction::triggered, this, [this, id]() { showLayout(id); });
    }
    DemoLayoutEditor::offerSavedLayouts(layouts, [this](const DURID::VideoPanelLayout& layout) {
        m_panel->SetGridLayout(layout, 1, m_channels.size());
        updatePageLabel();
    });
    layoutButton->setMenu(layouts);
    auto* prior = new QPushButton(QStringLiteral("Previous page"), this);
    auto* next = new QPushButton(QStringLiteral("Next page"), this);
    auto* full = new QPushButton(QStringLiteral("Full screen"), this);
    full->setToolTip(QStringLiteral("Escape comes back"));
    m_pageLabel = new QLabel(this);
    m_status = new QLabel(QStringLiteral("Double-click a cell to enlarge it; drag a cell onto another to swap them."),
                          this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(layoutButton);
    bar->addWidget(prior);
    bar->addWidget(next);
    bar->addWidget(m_pageLabel);
    bar->addWidget(full);
    bar->addStretch();
    // The panel fills the widget it is made in: give it one of its own.
    auto* area = new QWidget(this);
    m_panel = new ChannelPanel(area, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(area, 1);
    layout->addWidget(m_status);

    connect(prior, &QPushButton::clicked, this, [this]() {
        m_panel->NavigatePrior();
        updatePageLabel();
    });
    connect(next, &QPushButton::clicked, this, [this]() {
        m_panel->NavigateNext();
        updatePageLabel();
    });
    connect(full, &QPushButton::clicked, this, [this]() { m_panel->FullScreen(nullptr); });
    connect(m_panel, &DURID::VideoPanel::SignalGridExchanged, this, [this](int from, int to) {
        // The cameras go with their cells.
        while (m_channels.size() <= qMax(from, to))
            m_channels << QString();
        m_channels.swapItemsAt(from, to);
        m_status->setText(QStringLiteral("Swapped cells %1 and %2.").arg(from + 1).arg(to + 1));
    });
    connect(m_panel, &DURID::VideoPanel::SignalDataDroped, this, [this](int index, const QString& data) {
        m_status->setText(QStringLiteral("Dropped on cell %1: %2").arg(index + 1).arg(data.left(120)));
    });
    showLayout(DURID::PreviewGrid9);
}

void DemoLiveViewPage::showLayout(unsigned int id)
{
    if (const DURID::VideoPanelLayout* layout = DURID::VideoPanelLayout::GetPredefinedLayout(id))
        m_panel->SetGridLayout(*layout, 1, m_channels.size());
    updatePageLabel();
}

void DemoLiveViewPage::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral("Page %1 of %2 (%3 cameras)")
                             .arg(m_panel->GetCurrentPage())
                             .arg(m_panel->GetPageCount())
                             .arg(m_channels.size()));
}

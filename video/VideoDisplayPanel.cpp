/*
 * Handles closing, selection, listening and painting for the cells of a live-view panel. Lookups
 * go through the base panel and are cast to VideoGrid, so a cell of another kind counts as absent.
 * Selecting a cell reports its channel and, with listening on, mutes the cell kept in s_pLastGrid
 * before the new one is heard. Painting starts in OnDrawInstantMessage, which draws the logo for
 * an unbound cell without an error and leaves other cells to DrawErrInformation; that works on its
 * own copy of the cell's record.
 */
#include "video/VideoDisplayPanel.h"

#include "foundation/Customization.h"
#include "sdk/dodazid/IVMSDataPanelGrid.h"
#include "video/AddressMask.h"
#include "video/GridToolBar.h"
#include "video/VideoGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QTextOption>

namespace DURID {

QPointer<VideoGrid> VideoDisplayPanel::s_pLastGrid;

namespace {

// Made on first use and kept for the life of the process.
const QPixmap& picture(const char* which)
{
    // All three pictures are loaded on the first call, whichever is asked for; a QPixmap needs the
    // GUI application to exist by then.
    static const QPixmap logo(QStringLiteral(":res/default/image/logo.jpg"));
    static const QPixmap info(QStringLiteral(":res/default/image/common/info.png"));
    static const QPixmap warn(QStringLiteral(":res/default/image/common/warn.png"));
    const QByteArray name(which);
    return name == "logo" ? logo : name == "warn" ? warn : info;
}

QString word(const char* key)
{
    // Translated together on the first call and kept, so a translator installed later does not
    // change these words.
    static const QString device = QCoreApplication::translate("QObject", "K0433_Device");
    static const QString channel = QCoreApplication::translate("QObject", "K0478_Channel");
    static const QString mainStream = QCoreApplication::translate("QObject", "K0435_MainStream");
    static const QString subStream = QCoreApplication::translate("QObject", "K0436_SubStream");
    static const QString thirdStream = QCoreApplication::translate("QObject", "K0642_ThirdStream");
    static const QString errorCode = QCoreApplication::translate("QObject", "K0074_ErrorCode");
    const QByteArray name(key);
    if (name == "K0433_Device")
        return device;
    if (name == "K0478_Channel")
        return channel;
    if (name == "K0436_SubStream")
        return subStream;
    if (name == "K0642_ThirdStream")
        return thirdStream;
    if (name == "K0074_ErrorCode")
        return errorCode;
    return mainStream;
}

// Releases a record reference at the end of the scope, so the early returns of DrawErrInformation
// need no Release of their own. One holder per reference: a copied holder would release it twice.
struct HeldRecord
{
    explicit HeldRecord(IVMSDataPanelGrid* record) : record(record) {}
    ~HeldRecord()
    {
        if (record)
            record->Release();
    }
    IVMSDataPanelGrid* record;
};

} // namespace

VideoDisplayPanel::VideoDisplayPanel(QWidget* parent)
    : VideoPanel(GridLive, parent)
{
    m_fontColour = Customization().GetUxColor(QStringLiteral("UX_Font"), Qt::black);
}

VideoDisplayPanel::~VideoDisplayPanel()
{
    for (VideoPanelGrid* grid : GetAllViews()) {
        if (!grid)
            continue;
        CloseGrid(grid, true);
        // Only a cell of this panel is forgotten; the last cell of another panel stays current for
        // listening.
        if (s_pLastGrid == grid)
            s_pLastGrid = nullptr;
    }
}

VideoGrid* VideoDisplayPanel::AllocIndexVideoGrid(int index)
{
    return qobject_cast<VideoGrid*>(VideoPanel::GetIndexGrid(index, true));
}

VideoGrid* VideoDisplayPanel::GetIndexGrid(int index)
{
    return qobject_cast<VideoGrid*>(VideoPanel::GetIndexGrid(index, false));
}

void VideoDisplayPanel::AntiBlinking(int index, bool)
{
    GetIndexGrid(index);
}

VideoGrid* VideoDisplayPanel::GetCurrentVideoGrid()
{
    return qobject_cast<VideoGrid*>(GetCurrentGrid());
}

quintptr VideoDisplayPanel::GetPlayerWnd(int index)
{
    VideoGrid* grid = GetIndexGrid(index);
    return grid ? grid->GetPlayerWnd() : 0;
}

bool VideoDisplayPanel::GridExitFullScreen(VideoPanelGrid* grid)
{
    return VideoPanel::GridExitFullScreen(grid);
}

void VideoDisplayPanel::CloseGrid(VideoPanelGrid* grid, bool)
{
    if (grid)
        grid->OnClose();
}

void VideoDisplayPanel::CloseGrid(int index, bool flag)
{
    if (VideoGrid* grid = GetIndexGrid(index))
        CloseGrid(grid, flag);
}

void VideoDisplayPanel::CloseGrid()
{
    // With a layout of 4 cells this closes indices 0 to 3; a cell at index 4 or above is left to
    // CloseAllGrid.
    for (int i = 0; i < GetGridLayout().GetGridCount(); ++i)
        CloseGrid(i, true);
}

void VideoDisplayPanel::ClosePanel()
{
    CloseGrid();
}

void VideoDisplayPanel::CloseAllPanel()
{
    // Every cell, not one page's worth: cells of other pages play hidden.
    CloseAllGrid();
}

void VideoDisplayPanel::CloseAllGrid()
{
    for (VideoPanelGrid* grid : GetAllViews())
        CloseGrid(grid, true);
}

void VideoDisplayPanel::OnDropGridData(int index, const QString& data)
{
    VideoPanel::OnDropGridData(index, data);
}

void VideoDisplayPanel::OnSelectGrid(int index)
{
    if (!m_supportListen) {
        VideoPanel::OnSelectGrid(index);
        VideoGrid* current = GetCurrentVideoGrid();
        if (current && current->GetGridData()->IsValid())
            emit signalSelectView(current->GetGridData()->m_nGroupID, current->GetGridData()->GetChanID());
        return;
    }
    // Taken before the base class changes the selection, and guarded in case the cell is deleted
    // meanwhile.
    const QPointer<VideoGrid> previous = s_pLastGrid;
    VideoPanel::OnSelectGrid(index);
    VideoGrid* current = GetCurrentVideoGrid();
    s_pLastGrid = current;
    // The old cell is muted when another one is selected, or when it is selected again but its
    // record no longer asks for audio. Going from A to B, A gets Listen(0) here before B can get
    // Listen(1) below.
    if (previous && (previous != current || !previous->GetGridData()->m_bListen))
        previous->Listen(0);
    if (current && current->GetGridData()->IsValid()) {
        IVMSDataPanelGrid* record = current->GetGridData();
        emit signalSelectView(record->m_nGroupID, record->GetChanID());
        if (record->m_bListen)
            current->Listen(1);
    }
}

bool VideoDisplayPanel::event(QEvent* event)
{
    if (event->type() == QEvent::Leave) {
        if (GridToolBar* bar = GetToolBar())
            bar->Detach();
        return true;
    }
    return VideoPanel::event(event);
}

void VideoDisplayPanel::OnDrawInstantMessage(QPainter* painter, const QRect& rect, VideoPanelGrid* grid, int flags)
{
    auto* cell = qobject_cast<VideoGrid*>(grid);
    if (!cell || !painter)
        return;
    if (!cell->GetBinded() && cell->GetErr() == 0) {
        const QPixmap& logo = picture("logo");
        if (logo.isNull() || cell->GetStreamStream())
            return;
        // Scaled into the rectangle, keeping its shape.
        const QSize fitted = logo.size().scaled(rect.size(), Qt::KeepAspectRatio);
        // Centres the fitted logo: a 200x200 logo in a 400x300 rectangle becomes 300x300 and
        // starts 50 pixels from the left.
        const QRect target(rect.x() + (rect.width() - fitted.width()) / 2,
                           rect.y() + (rect.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(target, logo);
        painter->restore();
        return;
    }
    DrawErrInformation(painter, rect, cell, flags);
}

void VideoDisplayPanel::DrawErrInformation(QPainter* painter, const QRect& rect, VideoGrid* grid, int flags)
{
    // A duplicate made under the cell's lock, so the record cannot change while its fields are
    // drawn.
    const HeldRecord held(grid->CloneGridData());
    IVMSDataPanelGrid* record = held.record;
    const int error = grid->GetErr();
    if (!record || (!grid->GetBinded() && error == 0))
        return;
    // A start in flight shows nothing yet; a failed one shows its error.
    if (error == 0 && !grid->GetPlayer() && record->m_bEnable)
        return;

    painter->save();
    QFont font;
    font.setPixelSize(12);
    font.setWeight(75);
    painter->setFont(font);
    painter->setPen(m_fontColour.lighter(70));
    const QTextOption option(Qt::AlignHCenter);
    const QFontMetrics metrics(font);
    const int fh = metrics.height();

    // Three lines need 3 * fh plus two gaps of 3 pixels. With fh 15, a height of 60 gives margin
    // (60 - 51) / 2 = 4; a height of 40 gives -5, so two lines are laid out instead, with margin
    // (40 - 33) / 2 = 3.
    int lines = 3;
    int margin = (rect.height() - 6 - 3 * fh) / 2;
    if (margin < 0) {
        lines = 2;
        margin = (rect.height() - 3 - 2 * fh) / 2;
    }

    QString first;
    if ((flags & OverlayDevice) && (flags & OverlayStream)) {
        // Stream numbers other than 2 and 3, 0 included, are shown as the main stream.
        const char* stream = record->m_nCurStream == 2 ? "K0436_SubStream"
            : record->m_nCurStream == 3                ? "K0642_ThirdStream"
                                                       : "K0435_MainStream";
        first = QStringLiteral("%1: %2\t%3: %4,%5")
                    .arg(word("K0433_Device"))
                    .arg(record->GetDevID())
                    .arg(word("K0478_Channel"))
                    .arg(record->m_nChannel)
                    .arg(word(stream));
    } else if (flags & OverlayDevice) {
        first = QStringLiteral("%1: %2\t%3: %4")
                    .arg(word("K0433_Device"))
                    .arg(record->GetDevID())
                    .arg(word("K0478_Channel"))
                    .arg(record->m_nChannel);
    }

    const QPixmap& status = picture(error != 0 ? "warn" : "info");
    QRect line = rect;
    line.setLeft(5);
    line.setTop(line.top() + margin);
    line.setBottom(line.top() + margin + fh);
    const QString shown = metrics.elidedText(first, Qt::ElideRight, line.width() - status.width());
    painter->drawText(line, shown, option);

    // For a width of 400, a text of 200 and a picture of 16 pixels this is 100 - 16 = 84; when the
    // result is not positive, the picture is left out rather than drawn over the edge.
    const int pictureLeft = (rect.width() - metrics.horizontalAdvance(shown)) / 2 - status.width();
    const int pictureTop = line.top() - 2;
    if (pictureLeft > 0 && pictureTop > 0)
        painter->drawPixmap(QRect(pictureLeft, pictureTop, status.width(), status.width()), status);

    if (flags & OverlayError) {
        line.translate(0, fh + 3);
        QString text;
        if (error != 0) {
            // The word names the number that follows it, as on the other lines.
            text = QStringLiteral("%1: %2,%3")
                       .arg(word("K0074_ErrorCode"))
                       .arg(error)
                       .arg(QString::fromUtf8(grid->GetErrMsg().GetText()));
        } else if (grid->IsVideoLost()) {
            // Only when the picture really stopped.
            text = QCoreApplication::translate("QObject", "K0217_VLost");
        }
        painter->drawText(line, metrics.elidedText(text, Qt::ElideRight, line.width()), option);
    }
    // In a low cell the address is the line given up, even when the error line is not asked for.
    if (lines == 3 && (flags & OverlayAddress)) {
        line.translate(0, fh + 3);
        // Masked before it is shortened, so the masking sees the whole address; cutting the middle
        // keeps both its start and its end readable.
        const QString address = AddressMask::Apply(QString::fromUtf8(record->StreamURL().GetText()));
        painter->drawText(line, metrics.elidedText(address, Qt::ElideMiddle, line.width()), option);
    }
    painter->restore();
}

} // namespace DURID

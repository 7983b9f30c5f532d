/*
 * Shows a pop-up beside a tool button while the cursor is on it. SetType creates the pop-up
 * without a parent; enterEvent makes it a child of the main window, places it by the orientation
 * and shows it. In mode 2 leaveEvent leaves it open, and an application-wide event filter hides it
 * once the cursor has left the region. The tile owns the pop-up throughout, so releasePopup takes
 * it back before its host window can delete it.
 */
#include "framework/CommonInfoTile.h"

#include "foundation/VADEvuzore.h"
#include "foundation/widgets/MenuButton.h"
#include "framework/AccountInfoWidget.h"
#include "framework/CpuMemWidget.h"
#include "framework/IconInfoWidget.h"
#include "framework/MainWindowMask.h"
#include "framework/TileWidget.h"
#include "sdk/dodazid/IVMSDataUSR.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace DURID {

namespace {

QIcon styleIcon(const char* file)
{
    return QIcon(VADEvuzore::GetStyleFolder() + QLatin1String(file));
}

} // namespace

CommonInfoTile::CommonInfoTile(QWidget* parent)
    : QToolButton(parent)
{
}

CommonInfoTile::~CommonInfoTile()
{
    // The handler of the host's destroyed signal uses members of this tile, so it is cut off
    // before they go. The pop-up pointer is null if someone else deleted it, and deleting null
    // does nothing.
    disconnect(m_hostGone);
    delete m_popup.data();
}

void CommonInfoTile::SetType(TileType type)
{
    setObjectName(QStringLiteral("comminfotile"));
    m_type = type;
    // Detaches an earlier pop-up from its window and drops the connection before the pop-up is
    // deleted. On the first call there is nothing to release.
    releasePopup();
    delete m_popup.data();
    switch (type) {
    case TileMachineLoad:
        m_popup = new CpuMemWidget;
        setIcon(styleIcon("image/icons/sys/loadstat.png"));
        setFixedWidth(30);
        break;
    case TileAccount:
        m_popup = new AccountInfoWidget;
        setFixedWidth(50);
        break;
    case TileEntryList:
        m_popup = new IconInfoWidget;
        setFixedWidth(30);
        break;
    default:
        m_popup = new TileWidget;
        break;
    }
    m_popup->Display(0, 20);
}

TileType CommonInfoTile::GetType() const
{
    return m_type;
}

void CommonInfoTile::SetOrientation(Orientation orientation)
{
    m_orientation = orientation;
}

void CommonInfoTile::SetIcon(const QIcon& icon)
{
    setIcon(icon);
}

void CommonInfoTile::SetMode(int mode)
{
    m_mode = mode;
    if (mode == 2) {
        // The filter must sit on the application, since moves over the pop-up or other widgets
        // never reach the tile itself. Tracking makes the pop-up receive moves without a pressed
        // button. A later change to another mode leaves the filter installed, but eventFilter then
        // ignores what it sees.
        qApp->installEventFilter(this);
        if (m_popup)
            m_popup->setMouseTracking(true);
    }
}

void CommonInfoTile::SetAccountInfo(IVMSDataUSR* user)
{
    if (m_type != TileAccount || !user)
        return;
    setText(QString::fromUtf8(user->GetName().GetText()));
    updateNameTip();
    if (auto* account = qobject_cast<AccountInfoWidget*>(m_popup.data()))
        account->RefreshLoginInfo(user);
}

QString CommonInfoTile::shownName() const
{
    QStyleOptionToolButton option;
    // An empty content size leaves just the frame. If the style takes 6 pixels of a 50-pixel tile,
    // the name is elided to 44; a frame wider than the tile gives 0, not a negative width.
    initStyleOption(&option);
    // What the button's own padding and border take of its width.
    const int frame = style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(0, 0), this).width();
    return fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, width() - frame));
}

void CommonInfoTile::updateNameTip()
{
    // An unchanged name means that it fits, and the empty string then removes the tip. This has to
    // run again whenever text, width, font or style changes.
    if (m_type == TileAccount)
        setToolTip(shownName() == text() ? QString() : text());
}

void CommonInfoTile::paintEvent(QPaintEvent* event)
{
    if (m_type != TileAccount) {
        QToolButton::paintEvent(event);
        return;
    }
    // The whole name, or its start with an ellipsis: never a cut through
    // both ends, as a centred text wider than the tile would be.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Only the drawn copy is shortened. text() keeps the whole name, which the tool tip and the
    // next elision start from.
    option.text = shownName();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

void CommonInfoTile::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    updateNameTip();
}

void CommonInfoTile::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateNameTip();
}

IconInfoWidget* CommonInfoTile::list() const
{
    return m_type == TileEntryList ? qobject_cast<IconInfoWidget*>(m_popup.data()) : nullptr;
}

void CommonInfoTile::SetEnable(int index, bool enable)
{
    if (IconInfoWidget* entries = list())
        entries->SetEnable(index, enable);
}

void CommonInfoTile::SetIconSubnum(int n)
{
    if (IconInfoWidget* entries = list())
        entries->SetIconSubnum(n);
}

MenuButton* CommonInfoTile::addmainitem(const QString& text)
{
    if (IconInfoWidget* entries = list())
        return entries->addmainitem(text);
    auto* loose = new MenuButton;
    loose->setText(text);
    return loose;
}

MenuButton* CommonInfoTile::addsubitem(const QString& text)
{
    if (IconInfoWidget* entries = list())
        return entries->addsubitem(text);
    auto* loose = new MenuButton;
    loose->setText(text);
    return loose;
}

TileWidget* CommonInfoTile::popup() const
{
    return m_popup;
}

QWidget* CommonInfoTile::GetMainWindow() const
{
    MainWindowMask* mask = MainWindowMask::ancestorOf(this);
    return mask ? mask->window() : nullptr;
}

// In the main window's coordinates, or in global ones without a main window.
QPoint CommonInfoTile::popupPosition(QWidget* mainWindow) const
{
    // Going through global coordinates works however deeply the tile is nested. A tile at (500,
    // 300) in a window at (100, 50) gives (400, 250).
    const QPoint tile = mapToGlobal(QPoint(0, 0));
    const QPoint origin = mainWindow ? mainWindow->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    const int tx = tile.x() - origin.x();
    const int ty = tile.y() - origin.y();
    const int tw = width();
    const int th = height();
    const int pw = m_popup->width();
    switch (int(m_orientation)) {
    case OrientationRight:
        // With that tile 30 pixels wide, the pop-up starts at (447, 247), leaving a gap of 17
        // pixels.
        return QPoint(tx + tw + 17, ty - 3);
    case OrientationTop:
        return QPoint(tx - (pw - tw) / 2, ty - m_popup->height());
    case OrientationLeft:
        return QPoint(tx - pw - 17, ty - 3);
    default:
        // Centred on the tile: a 200-pixel pop-up on a 30-pixel tile starts 85 pixels to its left.
        return QPoint(tx - (pw - tw) / 2, ty + th);
    }
}

void CommonInfoTile::hostPopup(QWidget* mainWindow)
{
    // Nothing to do if the pop-up is already in place; this also covers a tile without a main
    // window whose pop-up has no parent. The parent is compared too, because someone else may have
    // moved the pop-up.
    if (mainWindow == m_host && m_popup->parentWidget() == mainWindow)
        return;
    releasePopup();
    if (!mainWindow)
        return;
    // Setting the parent turns the pop-up from a window into a child and hides it; enterEvent
    // shows it again. m_host is set after releasePopup, which clears it.
    m_popup->setParent(mainWindow);
    m_host = mainWindow;
    // A window emits destroyed() before it deletes its children: take the
    // pop-up back so the tile keeps it.
    m_hostGone = connect(mainWindow, &QObject::destroyed, this, [this]() { releasePopup(); });
}

void CommonInfoTile::releasePopup()
{
    disconnect(m_hostGone);
    m_host = nullptr;
    if (m_popup && m_popup->parentWidget()) {
        m_popup->hide();
        m_popup->setParent(nullptr, Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    }
}

void CommonInfoTile::enterEvent(QEvent* event)
{
    if (m_type == TileMachineLoad)
        setIcon(styleIcon("image/icons/sys/loadstat_light.png"));
    if (m_popup) {
        QWidget* mainWindow = GetMainWindow();
        // The host comes first, because it decides whether the position is read in window or
        // global coordinates. A disabled tile still places its pop-up but does not show it.
        hostPopup(mainWindow);
        const QPoint position = popupPosition(mainWindow);
        m_popup->Display(position.x(), position.y());
        if (isEnabled()) {
            m_popup->show();
            m_popup->raise();
        }
    }
    QToolButton::enterEvent(event);
}

void CommonInfoTile::leaveEvent(QEvent* event)
{
    if (m_type == TileMachineLoad)
        setIcon(styleIcon("image/icons/sys/loadstat.png"));
    if (m_mode != 2 && m_popup)
        m_popup->hide();
    QToolButton::leaveEvent(event);
}

bool CommonInfoTile::eventFilter(QObject* watched, QEvent* event)
{
    if (m_mode == 2 && event->type() == QEvent::MouseMove && m_popup && m_popup->isVisible()) {
        const QPoint cursor = static_cast<QMouseEvent*>(event)->globalPos();
        // Tile, pop-up and the gap between them, all in global coordinates.
        const QRect tileArea(mapToGlobal(QPoint(0, 0)), size());
        const QRect popupArea(m_popup->mapToGlobal(QPoint(0, 0)), m_popup->size());
        // The united rectangle bounds both areas, so crossing the gap keeps the pop-up open. It
        // also takes in the space below the tile beside a taller pop-up, which the next test cuts
        // out for lists with sub-entries.
        bool hide = !tileArea.united(popupArea).contains(cursor);
        auto* list = qobject_cast<IconInfoWidget*>(m_popup.data());
        if (!hide && list && list->GetIconSubnum() > 0) {
            // The band below the tile, beside the sub-entries.
            const int h = m_popup->height() - 1;
            const QPoint top = mapToGlobal(QPoint(0, 33));
            const QPoint left = mapToGlobal(QPoint(0, 30));
            const QPoint corner = mapToGlobal(QPoint(30, h));
            // For a pop-up 200 pixels high, h is 199: a cursor 15 pixels right of and 100 below
            // the tile's corner hides it, while one 20 below is still on the tile's side of the
            // band.
            hide = cursor.y() > top.y() && cursor.y() < corner.y() && cursor.x() > left.x() && cursor.x() < corner.x();
        }
        if (hide)
            m_popup->hide();
    }
    // The base class does not consume the event, so the widget under the cursor still receives the
    // move.
    return QToolButton::eventFilter(watched, event);
}

} // namespace DURID

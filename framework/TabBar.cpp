/*
 * Extends QTabBar with a menu button, a drop marker and the detection of a tab being dragged out.
 * A left press records where the tab was gripped, moves inside the bar go on to QTabBar, and the
 * first move outside ends that and emits outOfArea once. TabWidget listens to the signals,
 * supplies the tab width and sets the marker that paintEvent draws last.
 */
#include "framework/TabBar.h"

#include "foundation/IconHelper.h"
#include "foundation/VADEvuzore.h"
#include "framework/CustomTabStyle.h"
#include "framework/TabWidget.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace DURID {

TabBar::TabBar(QWidget* parent)
    : QTabBar(parent)
{
    setObjectName(QStringLiteral("pageTabBar"));
    setIconSize(QSize(28, 28));
    setUsesScrollButtons(false);
    setExpanding(false);
    m_menuButton = new QPushButton(this);
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setFocusPolicy(Qt::NoFocus);
    IconHelper::Instance()->SetIcon(m_menuButton, QChar(0xF063), 16);
    connect(m_menuButton, &QPushButton::clicked, this, [this](bool) { emit menuBtnClicked(); });
    m_menuButton->show();
    setProperty("Persian",
                VADEvuzore::GetAppSetting(QStringLiteral("skin/language")).toString() == QLatin1String("Persian"));
    auto* style = new CustomTabStyle();
    // setStyle does not take ownership, so the style is parented to the bar and freed with it.
    style->setParent(this);
    setStyle(style);
}

TabBar::~TabBar() = default;

void TabBar::SetFixMainTab(bool fixed)
{
    m_fixMainTab = fixed;
}

bool TabBar::IsFixMainTab() const
{
    return m_fixMainTab;
}

void TabBar::showButton()
{
    m_menuButton->show();
}

void TabBar::hideButton()
{
    m_menuButton->hide();
}

int TabBar::getButtonPosX() const
{
    return m_menuButton ? m_menuButton->x() : 0;
}

void TabBar::updateRect(QRect repaintArea, QRect marker)
{
    m_marker = marker;
    update(repaintArea);
}

QRect TabBar::dropMarker() const
{
    return m_marker;
}

QSize TabBar::tabSizeHint(int index) const
{
    const QSize base = QTabBar::tabSizeHint(index);
    const auto* tabs = qobject_cast<const TabWidget*>(parentWidget());
    // A bar whose parent is not a TabWidget falls back to 176 pixels.
    return QSize(tabs ? tabs->GetTabWidth() : 176, base.height());
}

void TabBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_draggingOut = false;
        const int index = tabAt(event->pos());
        // Distance from the tab's left edge to the pointer; mouseMoveEvent subtracts it to find
        // where the dragged tab's left edge would be. A press at 216 in a tab starting at 176
        // gives 40; with tab 0 ending at 175, a move to 210 yields 170 and is swallowed.
        m_pressOffsetX = index >= 0 ? event->pos().x() - tabRect(index).left() : 0;
    }
    QTabBar::mousePressEvent(event);
}

void TabBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressOffsetX = 0;
    m_draggingOut = false;
    QTabBar::mouseReleaseEvent(event);
}

void TabBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_fixMainTab) {
        if (currentIndex() == 0)
            return;
        // Nothing moves onto or before the main tab.
        if (event->buttons() == Qt::LeftButton && count() > 0
            && event->pos().x() - m_pressOffsetX < tabRect(0).right())
            return;
    }
    if (event->buttons() != Qt::LeftButton) {
        QTabBar::mouseMoveEvent(event);
        return;
    }
    // One drag-out per press: later moves are dropped until a new left press or a release resets
    // the flag.
    if (m_draggingOut)
        return;
    if (rect().contains(event->pos())) {
        QTabBar::mouseMoveEvent(event);
        return;
    }
    m_draggingOut = true;
    // A second press ends the bar's own tab move before the drag takes over.
    QMouseEvent press(QEvent::MouseButtonPress, event->localPos(), event->windowPos(), event->screenPos(),
                      Qt::LeftButton, Qt::LeftButton, event->modifiers());
    // Goes straight to the base class; this class's own handler would reset m_draggingOut and let
    // the next move emit outOfArea again.
    QTabBar::mousePressEvent(&press);
    event->ignore();
    emit outOfArea(currentIndex());
}

void TabBar::paintEvent(QPaintEvent* event)
{
    const QString controlPanel = QCoreApplication::translate("QObject", "K0082_CtrlPanel");
    for (int i = 0; i < count(); ++i) {
        if (QWidget* button = tabButton(i, QTabBar::RightSide)) {
            button->move(button->x(), 5);
            QString text = tabText(i);
            text.remove(QLatin1Char('\n'));
            // A fixed main tab never closes: no button that does nothing.
            if (text == controlPanel || (i == 0 && m_fixMainTab))
                button->hide();
        }
    }
    // Starts 35 pixels from the right edge, the same width Brennix::visibleTabCount keeps free of
    // tabs.
    m_menuButton->setGeometry(width() - 35, 0, 20, height());
    QTabBar::paintEvent(event);
    // Drawn over the tabs, so the tabs' own backgrounds never hide it.
    if (m_marker.isValid()) {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QStringLiteral("#518bff")));
        painter.drawRect(m_marker.adjusted(0, 0, -1, -1));
    }
}

} // namespace DURID

/*
 * Adds an open or closed marker to a painted navigator entry. The owner reports item count and
 * state through SetGroupInfo(), which schedules a repaint; paintEvent() lets the base class draw
 * the entry and then puts the matching icon on top. Two sets of icons exist, one for the open
 * state and one for the closed, and the property setters all end in setGroupIcon() or
 * setExpandIcon(), which keep file name, pixmap and icon width in step.
 */
#include "framework/ToolBoxHeader2.h"

#include "foundation/VADEvuzore.h"
#include "framework/ToolBoxWidget.h"

#include <QPainter>
#include <QStyle>

namespace DURID {

ToolBoxHeader2::ToolBoxHeader2(QWidget* parent)
    : ToolBoxNavigator2(parent)
{
    SetNavType(0);
    const QString folder = VADEvuzore::GetStyleFolder();
    const QString open = folder + QStringLiteral("image/icons/commsettings/expand_normal.png");
    const QString closed = folder + QStringLiteral("image/icons/commsettings/collapse_normal.png");
    // Defaults cover Normal and Hover; the Pressed pixmaps stay null until a property is written.
    for (int role : {Normal, Hover}) {
        m_groupFiles[role] = open;
        m_groupIcons[role] = QPixmap(open);
        m_expandFiles[role] = closed;
        m_expandIcons[role] = QPixmap(closed);
    }
    UpdateIconSize(QPixmap());
}

void ToolBoxHeader2::SetGroupInfo(int count, bool expanded)
{
    m_count = qMax(0, count);
    m_expanded = m_count > 0 && expanded;
    update();
}

bool ToolBoxHeader2::IsExpanded() const
{
    return m_expanded;
}

int ToolBoxHeader2::GetItemCount() const
{
    return m_count;
}

void ToolBoxHeader2::SetGroup(ToolBoxWidget* group)
{
    m_group = group;
}

ToolBoxWidget* ToolBoxHeader2::GetGroup() const
{
    return m_group;
}

void ToolBoxHeader2::setGroupIcon(int role, const QString& file)
{
    m_groupFiles[role] = file;
    m_groupIcons[role] = QPixmap(file);
    UpdateIconSize(m_groupIcons[role]);
    update();
}

// Despite the name, this set is the one drawn while the group is closed.
void ToolBoxHeader2::setExpandIcon(int role, const QString& file)
{
    m_expandFiles[role] = file;
    m_expandIcons[role] = QPixmap(file);
    UpdateIconSize(m_expandIcons[role]);
    update();
}

void ToolBoxHeader2::SetGrpIconNormal(const QString& file)
{
    setGroupIcon(Normal, file);
}

void ToolBoxHeader2::SetGrpIconHover(const QString& file)
{
    setGroupIcon(Hover, file);
}

void ToolBoxHeader2::SetGrpIconPressed(const QString& file)
{
    setGroupIcon(Pressed, file);
}

void ToolBoxHeader2::SetExpGrpIconNormal(const QString& file)
{
    setExpandIcon(Normal, file);
}

void ToolBoxHeader2::SetExpGrpIconHover(const QString& file)
{
    setExpandIcon(Hover, file);
}

void ToolBoxHeader2::SetExpGrpIconPressed(const QString& file)
{
    setExpandIcon(Pressed, file);
}

QString ToolBoxHeader2::GetGrpIconNormal() const
{
    return m_groupFiles[Normal];
}

QString ToolBoxHeader2::GetGrpIconHover() const
{
    return m_groupFiles[Hover];
}

QString ToolBoxHeader2::GetGrpIconPressed() const
{
    return m_groupFiles[Pressed];
}

QString ToolBoxHeader2::GetExpGrpIconNormal() const
{
    return m_expandFiles[Normal];
}

QString ToolBoxHeader2::GetExpGrpIconHover() const
{
    return m_expandFiles[Hover];
}

QString ToolBoxHeader2::GetExpGrpIconPressed() const
{
    return m_expandFiles[Pressed];
}

void ToolBoxHeader2::SetExpand(bool)
{
}

// The last icon written decides the width, whatever its role: a 24-pixel hover icon makes it 24. A
// file that fails to load gives a null pixmap, and the first group icon that did load is used
// instead. If there is none, the former width stays.
void ToolBoxHeader2::UpdateIconSize(const QPixmap& pixmap)
{
    if (!pixmap.isNull()) {
        m_iconWidth = pixmap.width();
        return;
    }
    for (const QPixmap& icon : m_groupIcons) {
        if (!icon.isNull()) {
            m_iconWidth = icon.width();
            return;
        }
    }
}

int ToolBoxHeader2::GetIconWidth() const
{
    return m_iconWidth;
}

void ToolBoxHeader2::paintEvent(QPaintEvent* event)
{
    ToolBoxNavigator2::paintEvent(event);
    if (m_iconWidth <= 0)
        UpdateIconSize(QPixmap());
    // A group without items has nothing to open, so no marker is drawn.
    if (m_iconWidth < 1 || m_count <= 0)
        return;
    const QPixmap& icon = m_expanded ? m_groupIcons[Normal] : m_expandIcons[Normal];
    if (icon.isNull())
        return;
    // Created only after the base class has finished, because its own painter on this widget must
    // have ended first.
    QPainter painter(this);
    style()->drawItemPixmap(&painter, rect(), Qt::AlignRight | Qt::AlignVCenter, icon);
}

void ToolBoxHeader2::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_iconWidth <= 0)
        UpdateIconSize(QPixmap());
    ToolBoxNavigator2::mouseReleaseEvent(event);
}

} // namespace DURID

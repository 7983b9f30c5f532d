/*
 * Extends the push-button entry with a second button that shows the group's open state.
 * SetGroupInfo() is the way in for that state: it stores the item count and the expanded flag,
 * then has the icon reloaded to match.
 */
#include "framework/ToolBoxHeader.h"

#include "foundation/VADEvuzore.h"
#include "framework/ToolBoxWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace DURID {

ToolBoxHeader::ToolBoxHeader(QWidget* parent)
    : ToolBoxNavigator(parent)
{
    SetNavType(QStringLiteral("tab"));
    m_groupButton = new QPushButton(this);
    m_groupButton->setFixedWidth(30);
    // Placed directly behind the main button, wherever that sits in the inherited layout.
    buttonLayout()->insertWidget(buttonLayout()->indexOf(mainButton()) + 1, m_groupButton);
    connect(m_groupButton, &QPushButton::clicked, this, &ToolBoxNavigator::clicked);
    // Has no effect yet: the count is still 0, so the group button gets its first icon once
    // SetGroupInfo() reports items.
    ToggleGrpBtn();
}

void ToolBoxHeader::SetTabWidget(ToolBoxWidget* group)
{
    m_group = group;
}

ToolBoxWidget* ToolBoxHeader::GetTabWidget() const
{
    return m_group;
}

void ToolBoxHeader::SetIconX(const QIcon& icon)
{
    mainButton()->setIcon(icon);
    mainButton()->setIconSize(QSize(30, 30));
}

void ToolBoxHeader::SetTitleX(const QString& text)
{
    SetText(text);
}

void ToolBoxHeader::SetGroupInfo(int count, bool expand)
{
    m_count = qMax(0, count);
    m_expanded = m_count > 0 && expand;
    ToggleGrpBtn();
}

bool ToolBoxHeader::GetIsExpand() const
{
    return m_expanded;
}

QPushButton* ToolBoxHeader::groupButton() const
{
    return m_groupButton;
}

void ToolBoxHeader::ToggleGrpBtn()
{
    if (m_count <= 0)
        return;
    const QString file = m_expanded ? QStringLiteral("image/icons/commsettings/expand_normal.png")
                                    : QStringLiteral("image/icons/commsettings/collapse_normal.png");
    m_groupButton->setIcon(QIcon(VADEvuzore::GetStyleFolder() + file));
    m_groupButton->setIconSize(QSize(30, 30));
}

} // namespace DURID

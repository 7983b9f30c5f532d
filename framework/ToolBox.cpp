/*
 * Stacks collapsible groups in one vertical layout and keeps at most one navigator selected across
 * them. Navigation signals from the groups arrive at OnNavigationClicked(), which moves the
 * selection and passes the bound client on through clientChanged(). An expanding spacer at the end
 * of the layout takes the free height; whether it is present depends on the compact mode and on
 * which groups are open. So code that opens or closes a group must call applyCompactMode()
 * afterwards, and does so before it emits SignalCollapsing().
 */
#include "framework/ToolBox.h"

#include "framework/ToolBoxHeader2.h"
#include "framework/ToolBoxNavigator2.h"
#include "framework/ToolBoxWidget.h"

#include <QSpacerItem>
#include <QVBoxLayout>

namespace DURID {

ToolBox::ToolBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("toolbox"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    AddSpacerInLayout();
}

ToolBoxWidget* ToolBox::AddTab(const QString& icon, const QString& text)
{
    auto* group = new ToolBoxWidget(icon, text, this);
    const int index = m_count++;
    group->SetIndex(index);
    group->SetBox(this);
    // The index equals the number of groups so far, so the new group lands before a trailing
    // spacer: with two groups the spacer sits at 2, the group takes 2 and the spacer moves to 3.
    m_layout->insertWidget(index, group);
    m_groups.append(group);
    group->GetHeader()->SetTextAlignment(m_headerAlign);
    connect(group, &ToolBoxWidget::navigationChanged, this, &ToolBox::OnNavigationClicked);
    return group;
}

ToolBoxWidget* ToolBox::AddTab(QWidget* client, const QString& icon, const QString& text, const QString& itemText)
{
    ToolBoxWidget* group = AddTab(icon, text);
    group->addItem(client, itemText);
    return group;
}

ToolBoxWidget* ToolBox::GetTab(int index) const
{
    return index >= 0 && index < m_groups.size() ? m_groups.at(index) : nullptr;
}

void ToolBox::SetCurrentIndex(int group, int item)
{
    if (m_groups.isEmpty())
        return;
    ToolBoxWidget* tab = GetTab(group) ? GetTab(group) : m_groups.first();
    tab->Select(item);
    if (!tab->GetNavigatorBars().isEmpty()) {
        tab->OnCollapsed(false);
        // As after a header click, or the free space falls out of step.
        applyCompactMode();
    }
}

void ToolBox::SetEnable(int group, int item, bool enable)
{
    if (m_groups.isEmpty())
        return;
    ToolBoxWidget* tab = GetTab(group) ? GetTab(group) : m_groups.first();
    tab->SetEnable(item, enable);
}

void ToolBox::GetCollapse(std::vector<bool>& collapsed) const
{
    collapsed.clear();
    for (ToolBoxWidget* group : m_groups)
        collapsed.push_back(group->IsCollapsed());
}

void ToolBox::SetCollapse(const std::vector<bool>& collapsed)
{
    // Stops at the shorter of the two lists: surplus flags are ignored and groups without a flag
    // keep their state.
    for (int i = 0; i < int(collapsed.size()) && i < m_groups.size(); ++i) {
        ToolBoxWidget* group = m_groups.at(i);
        group->OnCollapsed(collapsed[size_t(i)]);
        applyCompactMode();
        emit SignalCollapsing(group->GetIndex(), group->IsCollapsed());
    }
}

void ToolBox::SetCompactMode(bool compact)
{
    m_compact = compact;
    applyCompactMode();
}

// The spacer stays in compact mode or while every group is collapsed; otherwise it goes, so that
// it does not compete with the open groups for height. With compact off, one open group among
// three is enough to remove it.
void ToolBox::applyCompactMode()
{
    bool anyExpanded = false;
    for (ToolBoxWidget* group : qAsConst(m_groups))
        anyExpanded = anyExpanded || !group->IsCollapsed();
    if (m_compact || !anyExpanded)
        AddSpacerInLayout();
    else
        RemoveSpacerInLayout();
}

void ToolBox::SetHeaderAlign(Qt::Alignment alignment)
{
    for (ToolBoxWidget* group : qAsConst(m_groups))
        group->GetHeader()->SetTextAlignment(alignment);
    m_headerAlign = alignment == Qt::AlignHCenter || alignment == Qt::AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}

void ToolBox::SetTabAlign(Qt::Alignment alignment)
{
    for (ToolBoxWidget* group : qAsConst(m_groups)) {
        for (QWidget* widget : group->GetNavigatorBars()) {
            if (auto* item = qobject_cast<ToolBoxNavigator2*>(widget))
                item->SetTextAlignment(alignment);
        }
    }
    SetHeaderAlign(alignment);
}

void ToolBox::AddSpacerInLayout()
{
    if (m_spacer)
        return;
    m_spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_layout->addItem(m_spacer);
}

void ToolBox::RemoveSpacerInLayout()
{
    if (!m_spacer)
        return;
    // removeItem() gives the spacer back without deleting it, so it is deleted here. The null
    // pointer lets AddSpacerInLayout() create a new one.
    m_layout->removeItem(m_spacer);
    delete m_spacer;
    m_spacer = nullptr;
}

void ToolBox::OnNavigationClicked(ToolBoxNavigator2* navigator)
{
    // Choosing the current entry again does nothing, so clientChanged() is not repeated.
    if (!navigator || navigator == m_current)
        return;
    if (m_current)
        m_current->Deselect();
    m_current = navigator;
    navigator->Select();
    emit clientChanged(navigator->GetBindingClient());
}

void ToolBox::OnToolWidgetUpdated(ToolBoxWidget* group)
{
    if (!group)
        return;
    applyCompactMode();
    emit SignalCollapsing(group->GetIndex(), group->IsCollapsed());
}

} // namespace DURID

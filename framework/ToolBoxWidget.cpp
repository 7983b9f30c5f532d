/*
 * Stacks a header over a wrapper that holds the items, and turns clicks on either into signals.
 * The methods share m_items, m_current and m_expanded: addItem() and addWidget() fill the list,
 * Select() and OnNavigating() move the current index, and OnCollapsed() alone flips the open
 * state. Whenever the list or the open state changes, the header is given the new count and state.
 * While the list is empty the header stands in for the items.
 */
#include "framework/ToolBoxWidget.h"

#include "framework/ToolBox.h"
#include "framework/ToolBoxHeader2.h"
#include "framework/ToolBoxNavigator2.h"

#include <QDebug>
#include <QVBoxLayout>

namespace DURID {

ToolBoxWidget::ToolBoxWidget(const QString& icon, const QString& text, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("toolboxwidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new ToolBoxHeader2(this);
    m_header->SetText(text);
    m_header->SetIcon(icon);
    m_header->SetGroup(this);

    m_wrapper = new QWidget(this);
    m_wrapper->setProperty("uitype", QStringLiteral("WrapperWidget"));
    // Matches m_expanded, which starts as false; OnCollapsed() keeps the two in step from here on.
    m_wrapper->hide();
    m_itemsLayout = new QVBoxLayout(m_wrapper);
    m_itemsLayout->setContentsMargins(0, 0, 0, 0);
    m_itemsLayout->setSpacing(0);

    layout->addWidget(m_header);
    layout->addSpacing(2);
    layout->addWidget(m_wrapper);
    connect(m_header, &ToolBoxNavigator2::clicked, this, &ToolBoxWidget::titleClicked);
}

ToolBoxNavigator2* ToolBoxWidget::addItem(QWidget* client, const QString& text)
{
    auto* item = new ToolBoxNavigator2(m_wrapper);
    item->BindClient(client);
    item->SetText(text);
    connect(item, &ToolBoxNavigator2::clicked, this, &ToolBoxWidget::OnNavigating);
    m_items.append(item);
    m_itemsLayout->addWidget(item);
    m_header->SetGroupInfo(m_items.size(), m_expanded);
    return item;
}

void ToolBoxWidget::addWidget(QWidget* widget)
{
    if (!widget)
        return;
    // With the wrapper as Qt parent, the widget is hidden, shown and finally deleted together with
    // the group.
    widget->setParent(m_wrapper);
    m_items.append(widget);
    m_itemsLayout->addWidget(widget);
    m_header->SetGroupInfo(m_items.size(), m_expanded);
    m_wrapper->adjustSize();
}

ToolBoxNavigator2* ToolBoxWidget::Select(int index)
{
    if (m_items.isEmpty()) {
        m_header->Select();
        emit navigationChanged(m_header);
        return m_header;
    }
    if (index >= 0)
        m_current = index;
    // With 3 items, Select(5) first stores 5 and then falls back to item 0 here.
    if (m_current < 0 || m_current >= m_items.size())
        m_current = 0;
    auto* item = qobject_cast<ToolBoxNavigator2*>(m_items.at(m_current));
    // Entries from addWidget() can be of another widget type. m_current already points at the
    // entry by now, although nothing is emitted.
    if (!item) {
        qDebug() << "DURID::ToolBoxWidget::Select" << ":" << 120 << ":==>Not standard  ToolBoxNavigator2";
        return nullptr;
    }
    emit navigationChanged(item);
    return item;
}

void ToolBoxWidget::SetEnable(int index, bool enable)
{
    if (m_items.isEmpty()) {
        m_header->setEnabled(enable);
        return;
    }
    if (index < 0 || index >= m_items.size()) {
        for (QWidget* item : qAsConst(m_items))
            item->setEnabled(enable);
        return;
    }
    // An entry of another type keeps its state here, whereas the loop above reaches every widget.
    if (auto* item = qobject_cast<ToolBoxNavigator2*>(m_items.at(index)))
        item->setEnabled(enable);
}

bool ToolBoxWidget::IsCollapsed() const
{
    return !m_header->IsExpanded();
}

ToolBoxHeader2* ToolBoxWidget::GetHeader() const
{
    return m_header;
}

int ToolBoxWidget::GetIndex() const
{
    return m_index;
}

void ToolBoxWidget::SetIndex(int index)
{
    m_index = index;
}

void ToolBoxWidget::SetBox(ToolBox* box)
{
    m_box = box;
}

ToolBox* ToolBoxWidget::GetToolBox() const
{
    return m_box;
}

int ToolBoxWidget::GetLastWindowIndex() const
{
    return m_current;
}

QList<QWidget*> ToolBoxWidget::GetNavigatorBars() const
{
    return m_items;
}

void ToolBoxWidget::SetEnableClick(bool enable)
{
    m_clickEnabled = enable;
}

void ToolBoxWidget::titleClicked()
{
    if (!m_clickEnabled)
        return;
    if (m_items.isEmpty()) {
        m_header->Select();
        emit navigationChanged(m_header);
        emit nosubHeaderClicked(m_index);
        return;
    }
    // Passing the present state flips it: an open group (true) is asked to collapse, a closed one
    // (false) to open.
    OnCollapsed(m_expanded);
    if (m_box)
        m_box->OnToolWidgetUpdated(this);
    // A negative index leaves m_current alone, so the last chosen item is announced again, on
    // closing as well as on opening.
    Select(-1);
}

void ToolBoxWidget::OnNavigating()
{
    // In a direct call sender() is null; null never gets into m_items, so the lookup then gives
    // -1.
    const int index = m_items.indexOf(qobject_cast<QWidget*>(sender()));
    if (index < 0)
        return;
    m_current = index;
    emit navigationChanged(qobject_cast<ToolBoxNavigator2*>(m_items.at(index)));
    emit NavigatorClicked(m_index, index);
}

void ToolBoxWidget::OnCollapsed(bool collapse)
{
    if (m_items.isEmpty())
        return;
    m_expanded = !collapse;
    m_wrapper->setVisible(m_expanded);
    m_header->SetGroupInfo(m_items.size(), m_expanded);
}

} // namespace DURID

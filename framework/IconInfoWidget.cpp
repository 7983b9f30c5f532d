/*
 * Stacks MenuButtons in one vertical layout and switches them on or off. The count kept by
 * SetIconSubnum steers the other calls: above zero, main entries get a separator, sub-entries are
 * placed and SetEnable works by sub index. Set it before adding entries, since those already there
 * are not rearranged.
 */
#include "framework/IconInfoWidget.h"

#include "foundation/widgets/MenuButton.h"

#include <QVBoxLayout>

namespace DURID {

IconInfoWidget::IconInfoWidget(QWidget* parent)
    : TileWidget(parent)
{
    setObjectName(QStringLiteral("wgtcpumem"));
    resize(200, 40);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(1);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setContentsMargins(9, 1, 9, 1);
}

void IconInfoWidget::SetIconSubnum(int n)
{
    m_subnum = n;
    // With n = 3 the height is 160; n = 0 gives the constructor's 40.
    resize(200, 40 * (n + 1));
}

int IconInfoWidget::GetIconSubnum() const
{
    return m_subnum;
}

// Entries are appended: inserting at the entry count would put a second main
// entry among the first one's sub-entries, as separators take layout places.
MenuButton* IconInfoWidget::addmainitem(const QString& text)
{
    auto* button = new MenuButton(this);
    button->setText(text);
    m_layout->addWidget(button);
    m_items.append(button);
    if (m_subnum > 0) {
        // The separator goes into the layout but not into m_items, so items() and SetEnable never
        // meet it.
        auto* separator = new QWidget(this);
        separator->setObjectName(QStringLiteral("tileseparator"));
        separator->setFixedHeight(2);
        separator->setStyleSheet(QStringLiteral("border-top:1px solid red;"));
        m_layout->addWidget(separator);
    }
    return button;
}

MenuButton* IconInfoWidget::addsubitem(const QString& text)
{
    if (m_subnum <= 0) {
        auto* loose = new MenuButton;
        loose->setText(text);
        return loose;
    }
    auto* button = new MenuButton(this);
    button->setText(text);
    m_layout->addWidget(button);
    m_items.append(button);
    return button;
}

void IconInfoWidget::SetEnable(int index, bool enable)
{
    if (index > m_items.size())
        return;
    if (m_subnum <= 0) {
        setEnabled(enable);
        return;
    }
    if (index < 0)
        setEnabled(enable);
    // Qt keeps a child that was itself disabled that way when its parent is enabled again, so a
    // negative index must visit the entries too.
    for (MenuButton* item : qAsConst(m_items)) {
        if (index < 0 || item->GetSubIndex() == index)
            item->setEnabled(enable);
    }
}

QList<MenuButton*> IconInfoWidget::items() const
{
    return m_items;
}

} // namespace DURID

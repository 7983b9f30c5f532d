/*
 * Turns a plain button click into a signal that carries two stored indexes. The base click runs
 * OnClick, which emits whatever the setters stored last, or -1 for an index not yet set.
 */
#include "foundation/widgets/MenuButton.h"

#include <QVariant>

namespace DURID {

MenuButton::MenuButton(QWidget* parent)
    : QToolButton(parent)
{
    setProperty("uitype", QStringLiteral("MenuButton"));
    setMinimumHeight(30);
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    setSizePolicy(policy);
    // Without tracking, move events arrive only while a mouse button is held, and mouseMoveEvent
    // sets the cursor.
    setMouseTracking(true);
    // The base signal: &MenuButton::clicked names the (int, int) one, which
    // only OnClick emits.
    connect(this, &QAbstractButton::clicked, this, &MenuButton::OnClick);
}

void MenuButton::SetTabIndex(int index)
{
    m_tabIndex = index;
}

void MenuButton::SetSubIndex(int index)
{
    m_subIndex = index;
}

int MenuButton::GetSubIndex() const
{
    return m_subIndex;
}

void MenuButton::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    QToolButton::mouseMoveEvent(event);
}

void MenuButton::OnClick()
{
    emit clicked(m_tabIndex, m_subIndex);
}

} // namespace DURID

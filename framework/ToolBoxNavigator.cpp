/*
 * Wraps one styled push button as a selectable entry bound to a client widget. The selected flag
 * and the type are plain properties that style sheet rules can test, so changing them has no
 * visible effect until the style is applied again; Select() and Deselect() do both steps in that
 * order.
 */
#include "framework/ToolBoxNavigator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace DURID {

ToolBoxNavigator::ToolBoxNavigator(QWidget* parent)
    : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    // The left margin keeps the button off a 3-pixel strip, where the fill from paintEvent()
    // shows.
    m_layout->setContentsMargins(3, 0, 0, 0);
    m_layout->setSpacing(0);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("toolboxnavigatorbutton"));
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &ToolBoxNavigator::clicked);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Qt does not re-evaluate property selectors when a property changes; unpolishing and polishing
// again makes it match the rules afresh.
void ToolBoxNavigator::repolish()
{
    style()->unpolish(this);
    style()->polish(this);
    // The button's look depends on this widget's properties.
    style()->unpolish(m_button);
    style()->polish(m_button);
    update();
}

void ToolBoxNavigator::Select()
{
    SetSelected(true);
    repolish();
}

void ToolBoxNavigator::Deselect()
{
    SetSelected(false);
    repolish();
}

void ToolBoxNavigator::SetSelected(bool selected)
{
    m_selected = selected;
}

bool ToolBoxNavigator::IsSelected() const
{
    return m_selected;
}

void ToolBoxNavigator::SetNavType(const QString& type)
{
    m_type = type;
}

QString ToolBoxNavigator::GetNavType() const
{
    return m_type;
}

void ToolBoxNavigator::SetText(const QString& text)
{
    m_button->setText(text);
}

QString ToolBoxNavigator::GetText() const
{
    return m_button->text();
}

void ToolBoxNavigator::BindClient(QWidget* client)
{
    m_client = client;
}

QWidget* ToolBoxNavigator::GetBindingClient() const
{
    // Null once the client has been destroyed, since the entry only tracks it and does not own it.
    return m_client;
}

QHBoxLayout* ToolBoxNavigator::buttonLayout() const
{
    return m_layout;
}

QPushButton* ToolBoxNavigator::mainButton() const
{
    return m_button;
}

void ToolBoxNavigator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::red);
}

} // namespace DURID

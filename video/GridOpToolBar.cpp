/*
 * Wraps a fixed QToolBar that fills the widget and lists the actions added through this class, so
 * that removal acts on those alone.
 */
#include "video/GridOpToolBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolBar>

namespace DURID {

GridOpToolBar::GridOpToolBar(QWidget* parent)
    : QWidget(parent)
    , m_toolBar(new QToolBar(this))
{
    m_toolBar->setFloatable(false);
    m_toolBar->setMovable(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
}

GridOpToolBar::~GridOpToolBar() = default;

QAction* GridOpToolBar::AddActionButton(const QIcon& icon, const QString& text)
{
    QAction* action = m_toolBar->addAction(icon, text);
    m_actions.append(action);
    return action;
}

QAction* GridOpToolBar::AddActionButton(QWidget* widget)
{
    if (!widget)
        return nullptr;
    // The tool bar takes ownership of widget; the action is the handle for removing it later.
    QAction* action = m_toolBar->addWidget(widget);
    m_actions.append(action);
    return action;
}

void GridOpToolBar::RemoveActionButton(QAction* action)
{
    // removeOne both checks and updates the list, so a foreign or already removed action changes
    // nothing.
    if (!action || !m_actions.removeOne(action))
        return;
    m_toolBar->removeAction(action);
}

} // namespace DURID

// A small bar of actions for the client's overlay tool bars: a tool bar that
// neither floats nor moves, and the list of the actions placed on it.
#pragma once

#include "foundation/BrennixExport.h"

#include <QList>
#include <QWidget>

class QAction;
class QIcon;
class QToolBar;

namespace DURID {

class BRENNIX_EXPORT GridOpToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit GridOpToolBar(QWidget* parent = nullptr);
    ~GridOpToolBar() override;

    // Places widget on the bar; returns the action that stands for it.
    QAction* AddActionButton(QWidget* widget);
    // Takes action off the bar and out of the list.
    void RemoveActionButton(QAction* action);
    const QList<QAction*>& GetActions() const { return m_actions; }

private:
    QAction* AddActionButton(const QIcon& icon, const QString& text);

    QToolBar* m_toolBar;
    // The actions belong to the tool bar; the list only names them.
    QList<QAction*> m_actions;
};

} // namespace DURID

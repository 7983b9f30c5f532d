// A vertical navigation column of collapsible groups, each a header with
// navigator items below it. Selecting an item emits clientChanged() with the
// client widget bound to it; the combined page shows that widget. At most
// one entry is current at a time.
#pragma once

#include "foundation/BrennixExport.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QSpacerItem;
class QVBoxLayout;

namespace DURID {

class ToolBoxNavigator2;
class ToolBoxWidget;

class BRENNIX_EXPORT ToolBox : public QWidget
{
    Q_OBJECT
public:
    explicit ToolBox(QWidget* parent = nullptr);

    // A new group at the end, its header showing text and the icon file.
    DURID::ToolBoxWidget* AddTab(const QString& icon, const QString& text);
    // Null for an index outside the groups.
    DURID::ToolBoxWidget* GetTab(int index) const;

    // Selects item of group (group 0 for an index outside the groups) as
    // ToolBoxWidget::Select does, and opens the group. Nothing without groups.
    void SetCurrentIndex(int group, int item);
    // ToolBoxWidget::SetEnable on group (group 0 for an index outside the
    // groups). Nothing without groups.
    void SetEnable(int group, int item, bool enable);
    // Per group in order, true when it is collapsed.
    void GetCollapse(std::vector<bool>& collapsed) const;
    void SetCollapse(const std::vector<bool>& collapsed);

    // On, the groups keep to the top with free space below them; off, open
    // groups share the free height.
    void SetCompactMode(bool compact);
    // Applies to every header (SetTabAlign: every item too) now; groups
    // added later get centred or left headers accordingly.
    void SetHeaderAlign(Qt::Alignment alignment);
    void SetTabAlign(Qt::Alignment alignment);

    void AddSpacerInLayout();
    void RemoveSpacerInLayout();

signals:
    void clientChanged(QWidget* client);
    // expand is true when the group is now collapsed.
    void SignalCollapsing(int index, bool expand);

public slots:
    void OnNavigationClicked(DURID::ToolBoxNavigator2* navigator);
    void OnToolWidgetUpdated(DURID::ToolBoxWidget* group);

private:
    DURID::ToolBoxWidget* AddTab(QWidget* client, const QString& icon, const QString& text, const QString& itemText);
    void applyCompactMode();

    Qt::Alignment m_headerAlign = Qt::AlignHCenter;
    QVBoxLayout* m_layout = nullptr;
    int m_count = 0;
    QPointer<ToolBoxNavigator2> m_current;
    QList<ToolBoxWidget*> m_groups;
    bool m_compact = true;
    // Owned by the layout while in it.
    QSpacerItem* m_spacer = nullptr;
};

} // namespace DURID

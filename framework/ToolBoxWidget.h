// One group of a tool box: a header and, while the group is expanded, its
// navigator items below it. A click on an item selects it; a click on the
// header opens or closes the group (or, without items, selects the header).
#pragma once

#include "foundation/BrennixExport.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace DURID {

class ToolBox;
class ToolBoxHeader2;
class ToolBoxNavigator2;

class BRENNIX_EXPORT ToolBoxWidget : public QWidget
{
    Q_OBJECT
public:
    // The header shows text and the icon file.
    ToolBoxWidget(const QString& icon, const QString& text, QWidget* parent = nullptr);

    // A new item bound to client, with that text.
    DURID::ToolBoxNavigator2* addItem(QWidget* client, const QString& text);
    // Any widget as an item, shown in the group while it is expanded. Null
    // is ignored.
    void addWidget(QWidget* widget);

    // Emits navigationChanged() for the item at index (negative: the last
    // one selected; out of range: the first) and returns it; a group
    // without items does so for its header. Null, and nothing emitted, when
    // that item is not a painted entry.
    DURID::ToolBoxNavigator2* Select(int index);
    // Without items the header; an index out of range every item.
    void SetEnable(int index, bool enable);
    bool IsCollapsed() const;

    DURID::ToolBoxHeader2* GetHeader() const;
    int GetIndex() const;
    void SetIndex(int index);
    void SetBox(DURID::ToolBox* box);
    int GetLastWindowIndex() const;
    QList<QWidget*> GetNavigatorBars() const;

signals:
    void navigationChanged(DURID::ToolBoxNavigator2* navigator);
    void nosubHeaderClicked(int index);
    void NavigatorClicked(int indexmain, int indexsub);

public slots:
    void titleClicked();
    void OnNavigating();
    // Opens (false) or closes (true) a group that has items.
    void OnCollapsed(bool collapse);
    DURID::ToolBox* GetToolBox() const;
    // Header clicks are ignored while disabled.
    void SetEnableClick(bool enable);

private:
    QVBoxLayout* m_itemsLayout = nullptr;
    QList<QWidget*> m_items;
    ToolBoxHeader2* m_header = nullptr;
    QWidget* m_wrapper = nullptr;
    bool m_expanded = false;
    int m_index = 0;
    int m_current = 0;
    QPointer<ToolBox> m_box;
    bool m_clickEnabled = true;
};

} // namespace DURID

// The push-button header of a client-built tool-box group ("vmstype" "tab"):
// the main button and a 30-pixel group button whose icon shows whether the
// group is open. Either button's click is the header's clicked().
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/ToolBoxNavigator.h"

#include <QIcon>
#include <QPointer>

namespace DURID {

class ToolBoxWidget;

class BRENNIX_EXPORT ToolBoxHeader : public ToolBoxNavigator
{
    Q_OBJECT
public:
    explicit ToolBoxHeader(QWidget* parent = nullptr);

    void SetTabWidget(DURID::ToolBoxWidget* group);
    DURID::ToolBoxWidget* GetTabWidget() const;
    // The main button's icon, at 30 x 30.
    void SetIconX(const QIcon& icon);
    void SetTitleX(const QString& text);
    // A negative count counts as 0; a group without items is never expanded.
    void SetGroupInfo(int count, bool expand);
    bool GetIsExpand() const;
    QPushButton* groupButton() const;

private:
    void ToggleGrpBtn();

    QPushButton* m_groupButton = nullptr;
    QPointer<DURID::ToolBoxWidget> m_group;
    int m_count = 0;
    bool m_expanded = false;
};

} // namespace DURID

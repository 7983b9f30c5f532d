// The delegate of DURID::TableView: column 0 is drawn as the row check box,
// and its clicks are left to the view, which toggles the row itself.
#pragma once

#include "views/VMSDelegate.h"

namespace DURID {

class BRENNIX_EXPORT VMSViewDelegate : public VMSDelegate
{
    Q_OBJECT

public:
    explicit VMSViewDelegate(QAbstractItemView* view, QObject* parent = nullptr);

    // Off: column 0 is drawn as any other column.
    void SetEnableSelection(bool enable);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // False for column 0; VMSDelegate's handling for the others.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    bool m_enableSelection = true;
};

} // namespace DURID

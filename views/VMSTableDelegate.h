// The delegate of plain record tables: VMSDelegate with the row check box
// drawn in column 0 (greyed while the row's check box is disabled).
#pragma once

#include "views/VMSDelegate.h"

class QTableView;

class BRENNIX_EXPORT VMSTableDelegate : public VMSDelegate
{
    Q_OBJECT

public:
    explicit VMSTableDelegate(QTableView* view, QObject* parent = nullptr);

    // Column 0 also tells SignalItemCheckStateChange when the state it draws
    // changed since it last drew the cell (a change made elsewhere).
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

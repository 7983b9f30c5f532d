/*
 * Draws column 0 as a check box and leaves other columns to VMSDelegate; the state is read once,
 * so what is painted and what is noted agree.
 */
#include "views/VMSTableDelegate.h"

#include <QTableView>

VMSTableDelegate::VMSTableDelegate(QTableView* view, QObject* parent)
    : VMSDelegate(view, parent)
{
}

void VMSTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != 0) {
        VMSDelegate::paint(painter, option, index);
        return;
    }
    WatchModel(index.model());
    const bool checked = index.data(CheckStateRole).toBool();
    PaintCheckCell(painter, option, index, checked, index.data(CheckEnabledRole).toBool());
    NoteCheckStatePainted(index, checked);
}

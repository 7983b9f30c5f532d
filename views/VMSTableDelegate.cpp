#include "views/VMSTableDelegate.h"

#include <QPainter>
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
    QStyledItemDelegate::paint(painter, option, index);
    const bool checked = index.data(CheckStateRole).toBool();
    painter->drawPixmap(CheckBoxRect(option.rect), CheckPixmap(checked, index.data(CheckEnabledRole).toBool()));
    NoteCheckStatePainted(index, checked);
}

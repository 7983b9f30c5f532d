/*
 * Treats column 0 apart from the rest: while selection is enabled it is painted as a check cell,
 * and VMSDelegate paints everything else. Clicks there are declined in editorEvent whatever the
 * selection flag says.
 */
#include "views/VMSViewDelegate.h"


namespace DURID {

VMSViewDelegate::VMSViewDelegate(QAbstractItemView* view, QObject* parent)
    : VMSDelegate(view, parent)
{
}

void VMSViewDelegate::SetEnableSelection(bool enable)
{
    m_enableSelection = enable;
}

void VMSViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != 0 || !m_enableSelection) {
        VMSDelegate::paint(painter, option, index);
        return;
    }
    // An index without CheckStateRole data gives an invalid QVariant, which reads as false.
    PaintCheckCell(painter, option, index, index.data(CheckStateRole).toBool(), true);
}

bool VMSViewDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    if (index.column() == 0)
        return false;
    return VMSDelegate::editorEvent(event, model, option, index);
}

} // namespace DURID

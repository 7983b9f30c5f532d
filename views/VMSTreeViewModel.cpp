/*
 * Answers a tool-tip request with the item's display value converted to a string, and passes the
 * other roles through unchanged.
 */
#include "views/VMSTreeViewModel.h"

VMSTreeViewModel::VMSTreeViewModel(QObject* parent)
    : QStandardItemModel(parent)
{
}

VMSTreeViewModel::~VMSTreeViewModel() = default;

QVariant VMSTreeViewModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ToolTipRole)
        return QStandardItemModel::data(index, Qt::DisplayRole).toString();
    return QStandardItemModel::data(index, role);
}

/*
 * Reports one column at the root and none beneath a valid row.
 */
#include "views/VMSDownloadTaskModel.h"

VMSDownloadTaskModel::VMSDownloadTaskModel(QObject* parent)
    : VMSDataModel(nullptr, parent)
{
}

int VMSDownloadTaskModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

/*
 * Turns a tree node into a name or an icon: records of the two cruise types give both, other
 * records give nothing, and a node without a record gives just its own text.
 */
#include "views/VMSCruiseTreeModel.h"

#include "sdk/dodazid/IVMSDataHIR.h"

#include <QIcon>

VMSCruiseTreeModel::VMSCruiseTreeModel(QObject* parent)
    : VMSTreeModel(parent)
{
}

VMSCruiseTreeModel::~VMSCruiseTreeModel() = default;

QVariant VMSCruiseTreeModel::TranslateRoleData(IVMSDataHIR* node, int role) const
{
    if (!node)
        return QVariant();
    const IVMSData* record = node->GetData();
    // A node without a record can still be labelled from its UTF-8 text, but it gets no icon.
    if (!record)
        return role == Qt::DisplayRole ? QVariant(QString::fromUtf8(node->GetText())) : QVariant();
    const bool known = record->GetType() == VMS_TYPE_CRUISE || record->GetType() == VMS_TYPE_CRUISE_ITEM;
    if (!known)
        return QVariant();
    if (role == Qt::DisplayRole)
        return record->GetName().ToQString();
    if (role == Qt::DecorationRole)
        return QIcon(record->GetType() == VMS_TYPE_CRUISE ? QStringLiteral(":res/default/image/group/group.png")
                                                          : QStringLiteral(":res/default/image/group/encodechannel.png"));
    return QVariant();
}

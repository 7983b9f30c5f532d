/*
 * Keeps header labels by column number and serves them to the views, along with a shortcut to a
 * row's check state, which is read from column 0.
 */
#include "views/VMSTableDataModel.h"

VMSTableDataModel::VMSTableDataModel(IVMSList* list, QObject* parent)
    : VMSDataModel(list, parent)
{
}

void VMSTableDataModel::SetHeaderLabels(const std::map<int, QString>& labels)
{
    m_labels = labels;
    // The signal's last section is inclusive, so a model without columns must not emit it.
    const int columns = columnCount();
    if (columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

QVariant VMSTableDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const auto it = m_labels.find(section);
        if (it != m_labels.end())
            return it->second;
    }
    return QVariant();
}

bool VMSTableDataModel::IsRowChecked(int row) const
{
    return data(index(row, 0), CheckStateRole).toBool();
}

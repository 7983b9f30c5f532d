// The table model with header labels: the base of the client's device,
// channel and user tables. Subclasses give the columns and cells.
#pragma once

#include "views/VMSDataModel.h"

#include <QString>

#include <map>

class BRENNIX_EXPORT VMSTableDataModel : public VMSDataModel
{
    Q_OBJECT

public:
    explicit VMSTableDataModel(IVMSList* list, QObject* parent = nullptr);

    void SetHeaderLabels(const std::map<int, QString>& labels);
    // Horizontal display role: the label of the column (none without one);
    // text alignment in either orientation: left.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool IsRowChecked(int row) const;

private:
    std::map<int, QString> m_labels;
};

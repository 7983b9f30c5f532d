// The item model of the group tree: a standard item model whose tool tip is
// always the item's display text.
#pragma once

#include "foundation/BrennixExport.h"

#include <QStandardItemModel>

class BRENNIX_EXPORT VMSTreeViewModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit VMSTreeViewModel(QObject* parent = nullptr);
    ~VMSTreeViewModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// The one-column model of the client's download tasks; the client's
// subclass gives the cells.
#pragma once

#include "views/VMSDataModel.h"

class BRENNIX_EXPORT VMSDownloadTaskModel : public VMSDataModel
{
    Q_OBJECT

public:
    // Starts without a list; SetupModelData gives it one.
    explicit VMSDownloadTaskModel(QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
};

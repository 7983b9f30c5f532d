// The tree model of cruise (tour) schedules: each schedule with the steps it
// shows, by name and with the schedule and step icons.
#pragma once

#include "views/VMSTreeModel.h"

class BRENNIX_EXPORT VMSCruiseTreeModel : public VMSTreeModel
{
    Q_OBJECT
public:
    explicit VMSCruiseTreeModel(QObject* parent = nullptr);
    ~VMSCruiseTreeModel() override;

protected:
    QVariant TranslateRoleData(IVMSDataHIR* node, int role) const override;
};

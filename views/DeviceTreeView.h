// The tree of devices with the video channels and alarm inputs it asks the
// client library for while it is built. The client installs the function
// that gives the server session (setServer), sets the flags and calls create
// with device records.
#pragma once

#include "views/VMSTreeView.h"

#include <QIcon>

// Item type bits (setItemType): 4 each device's video channels, 8 its alarm
// inputs. Devices are found by id through an index.
//
// Building blocks the GUI thread for two client-library calls per device.
class BRENNIX_EXPORT DeviceTreeView : public VMSTreeView
{
    Q_OBJECT
public:
    explicit DeviceTreeView(QWidget* parent = nullptr);
    ~DeviceTreeView() override;

    // Every device gets the state (its channels follow); itemClicked goes out
    // for each afterwards.
    void SetAllItemCheckState(Qt::CheckState state) override;
    // A device record only.
    QStandardItem* addItem(IVMSData* record) override;
    QAbstractItemModel* createModel(IVMSList* list) override;
    QStandardItem* createDevice(QStandardItem* parent, IVMSDataDEV* device) override;
    // -1 without a server session, -4 without an item or a device.
    int createVideoItem(QStandardItem* parent, IVMSData* record) override;
    int createAlarmInItem(QStandardItem* parent, IVMSData* record) override;

    // server(context) gives the session handle each time the tree asks.
    void setServer(void* (*server)(void*), void* context);
    // Sets a device's state (its channels follow); no signal.
    void setItemCheckState(uint id, Qt::CheckState state);

protected:
    QStandardItem* getItemByObjId(uint id);

private:
    int createChildren(QStandardItem* parent, IVMSData* record, unsigned int groupKind, bool video);
    void loadIcons();

    void* (*m_server)(void*) = nullptr;
    void* m_context = nullptr;
    QIcon m_deviceIcon;
    QIcon m_videoIcon;
    QIcon m_alarmInIcon;
};

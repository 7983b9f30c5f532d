// The demo's own options, kept in the configuration records of
// "PageConfig.ini": the live-view layout, where snapshots and recordings go,
// the snapshot format and whether the last pages come back at start. The
// page follows the holder's change signal, so a reload elsewhere shows here.
#pragma once

#include "framework/PageBase.h"

#include "sdk/deruvi/IZyCallback.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class DemoSettingsPage : public DURID::PageBase
{
    Q_OBJECT
public:
    DemoSettingsPage();
    ~DemoSettingsPage() override;

private:
    // Runs on whichever thread committed; hands over to the GUI thread.
    static int onConfigChanged(void* context, CZyObject* sender, unsigned code, void* holder, void* unused);
    void showRecords();
    void save();
    void reload();

    IZyCallback m_observer;
    QComboBox* m_layout = nullptr;
    QLineEdit* m_snapshots = nullptr;
    QLineEdit* m_recordings = nullptr;
    QComboBox* m_format = nullptr;
    QCheckBox* m_restore = nullptr;
    QLabel* m_address = nullptr;
};

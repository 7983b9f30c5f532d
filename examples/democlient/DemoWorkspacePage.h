// A workspace page built on the combined page: its side bar switches between
// the site's cameras and devices, a settings section with a tool box of its
// own, and an about text; a helper panel slides in with a camera's details,
// and "Refresh from site" asks the site on a worker behind the busy indicator.
#pragma once

#include "framework/CombineWidget.h"

#include <QMutex>
#include <QPointer>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace DURID {
class HelperContainer;
}

class DemoWorkspacePage : public CombineWidget
{
    Q_OBJECT
public:
    explicit DemoWorkspacePage(void* server);

    void OnUISettled() override;

private:
    // One camera or device as the lists show it.
    struct Entry
    {
        QString name;
        QString detail;
    };

    QWidget* makeCameras();
    QWidget* makeDevices();
    QWidget* makeSettings();
    void fillTiles();
    void refresh();
    void showDetails();
    void takeResult(int result);
    // Runs on the busy indicator's worker thread: the site's query only,
    // no widgets. The result goes to m_fetched under m_fetchedLock.
    int querySite(void*);

    void* m_server;
    QWidget* m_cameraSection = nullptr;
    QListWidget* m_cameras = nullptr;
    QListWidget* m_devices = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_refresh = nullptr;
    QLabel* m_details = nullptr;
    QPointer<DURID::HelperContainer> m_panel;
    QList<Entry> m_cameraEntries;
    bool m_settled = false;

    QMutex m_fetchedLock;
    QList<Entry> m_fetchedCameras;
    QList<Entry> m_fetchedDevices;
};

// The client's icon in the system tray with a menu to show or hide the main
// window or to quit. The client acts on onTrayIconEvent(); where no tray host
// exists the icon is simply not shown.
#pragma once

#include "foundation/BrennixExport.h"

#include <QObject>
#include <QSystemTrayIcon>

class QAction;

class BRENNIX_EXPORT SystemTrayIcon : public QObject
{
    Q_OBJECT
public:
    // Codes of onTrayIconEvent().
    enum TrayEvent { ShowWindow = 0, HideWindow = 1, Quit = 2 };

    // The parent is the client's main window: the menu offers to hide it
    // while it is visible and to show it otherwise (also without a widget).
    explicit SystemTrayIcon(QObject* parent);
    ~SystemTrayIcon() override;

    void ShowIcon(bool on);

signals:
    void onTrayIconEvent(int nType);

public slots:
    // A double click shows the client; a context request opens the menu.
    void trayiconActivated(QSystemTrayIcon::ActivationReason reason);
    // Menu actions carry their event as data text: "show", "hide", "quit".
    void trayiconMenuTriggered(QAction* action);

private:
    QSystemTrayIcon* m_trayIcon;
};

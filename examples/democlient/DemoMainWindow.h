// The demo's main window: its pages by id, made on first use and kept, as
// the library expects of a client. Closing it closes the windows of its
// detached pages too; what follows is the session's (DemoSession).
#pragma once

#include "framework/PageMainWindow.h"

#include <QMap>

class DemoMainWindow : public DURID::PageMainWindow
{
    Q_OBJECT
public:
    explicit DemoMainWindow(QWidget* parent = nullptr);
    ~DemoMainWindow() override;

    DURID::PageBase* GetPageById(int id) override;
    void OnSwitchUer() override;
    void OnCancelLogin() override;

signals:
    // The user chose "Switch user" in the account menu.
    void switchUserRequested();
    // The window closed, its auxiliary windows before it.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMap<int, DURID::PageBase*> m_pages;
};

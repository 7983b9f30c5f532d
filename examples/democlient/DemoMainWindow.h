// The demo's main window: its pages by id, made on first use and kept, as
// the library expects of a client.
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

private:
    QMap<int, DURID::PageBase*> m_pages;
};

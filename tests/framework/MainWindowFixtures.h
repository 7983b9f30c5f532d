// What the main-window and dialog tests share: a page with a caption, a main
// window that finds its pages by id, and an application object that hands
// out the logged-in user, the session and the main window.
#pragma once

#include "foundation/Applicatioin.h"
#include "framework/AuxiliaryWindow.h"
#include "framework/PageBase.h"
#include "framework/PageMainWindow.h"

#include <QApplication>
#include <QMap>
#include <QPointer>

namespace MainWindowFixtures {

class TestPage : public DURID::PageBase
{
public:
    TestPage(int id, const QString& caption, int loadResult = 0)
        : PageBase(id)
        , m_loadResult(loadResult)
    {
        SetLabelText(caption);
        resize(400, 300);
    }
    int OnLoad() override
    {
        PageBase::OnLoad();
        return m_loadResult;
    }
    int fullScreens = 0;
    void OnFullScreen() override { ++fullScreens; }

private:
    int m_loadResult;
};

class TestMainWindow : public DURID::PageMainWindow
{
public:
    QMap<int, DURID::PageBase*> pages;
    DURID::PageBase* GetPageById(int id) override { return pages.value(id); }
};

class TestApplication : public DURID::Applicatioin
{
public:
    TestApplication(int& argc, char** argv)
        : Applicatioin(argc, argv)
    {
    }
    IVMSDataUSR* user = nullptr;
    void* server = nullptr;
    DURID::PageMainWindow* main = nullptr;
    IVMSDataUSR* GetLoginUser() override { return user; }
    void* GetServer() override { return server; }
    DURID::PageMainWindow* GetMainWindow() override { return main; }

    static TestApplication* instance() { return static_cast<TestApplication*>(GetApp()); }
};

// Deletes every auxiliary window (before the pages they hold go).
inline void deleteAuxiliaryWindows()
{
    QList<QPointer<DURID::AuxiliaryWindow>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* auxiliary = qobject_cast<DURID::AuxiliaryWindow*>(window))
            windows.append(auxiliary);
    }
    for (const QPointer<DURID::AuxiliaryWindow>& window : windows)
        delete window.data();
}

} // namespace MainWindowFixtures

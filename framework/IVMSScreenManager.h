// The registry of connected screens. Each screen gets a number that persists
// in the "screen" group of "Config.ini" (working folder), so a page bound to
// screen 2 finds the same monitor on the next run. The main window creates
// the registry; windows and video panels look screens up in it.
// GUI thread only.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/VMSScreen.h"

#include <QObject>
#include <QRect>

#include <functional>
#include <map>
#include <vector>

class QScreen;
class QWidget;

class BRENNIX_EXPORT IVMSScreenManager : public QObject
{
    Q_OBJECT
public:
    // Where the connected screens come from: QGuiApplication::screens() by
    // default. Tests and multi-head set-ups without a window system supply
    // records of their own (index ignored, id required).
    using ScreenSource = std::function<std::vector<VMSScreen>()>;

    IVMSScreenManager();
    ~IVMSScreenManager() override;

    // Rebuilds the registry and the "screen" group; returns the screen count.
    virtual int LoadScreens();
    // Shows each screen's number on that screen for two seconds.
    virtual void Test();
    // Copies of every record in id order; returns the count.
    virtual int GetScreens(std::vector<VMSScreen>& out);

    std::map<QString, VMSScreen>& GetScreens();
    QRect& VirtualDesk();
    // A record stays at its address while its screen stays connected.
    VMSScreen* GetScreen(const QString& id);
    VMSScreen* GetScreen(int index);
    VMSScreen* GetScreen(QWidget* widget);

    static QString GenerateQScreenId(QScreen* screen);
    static void QScreen2Screen(QScreen* screen, VMSScreen* record);
    // Puts the widget full screen on the screen; returns its former parent.
    // ExitFullscreenWidget puts it back, into its old place in the layout.
    static QWidget* FullscreenWidget(QWidget* widget, VMSScreen* screen);
    static void ExitFullscreenWidget(QWidget* widget, QWidget* parent);

    void SetScreenSource(ScreenSource source);

signals:
    void OnScreensChanged();

public slots:
    void OnAddScreen(QScreen* screen);
    void OnRemoveScreen(QScreen* screen);

private:
    std::vector<VMSScreen> connectedScreens() const;
    void watchGeometry(QScreen* screen);

    QRect m_virtualDesk;
    std::map<QString, VMSScreen> m_screens;
    ScreenSource m_source;
    QScreen* m_leaving = nullptr;
};

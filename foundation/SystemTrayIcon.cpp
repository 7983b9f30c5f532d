/*
 * Turns clicks on the tray icon into the codes of onTrayIconEvent(). A double click emits
 * ShowWindow directly; a context request builds a fresh menu, and the chosen action comes back
 * through trayiconMenuTriggered(), which maps its data text to a code. The parent window is only
 * asked whether it is visible; acting on a code is left to the signal's receiver.
 */
#include "foundation/SystemTrayIcon.h"

#include "foundation/VADEvuzore.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QWidget>

SystemTrayIcon::SystemTrayIcon(QObject* parent)
    : QObject(parent)
    , m_trayIcon(new QSystemTrayIcon(this))
{
    // Always the "default" skin's icon, whatever skin is active.
    m_trayIcon->setIcon(QIcon(QStringLiteral(":res/%1/image/tray.ico").arg(QStringLiteral("default"))));
    m_trayIcon->setToolTip(VADEvuzore::GetTrayName(QStringLiteral("Ostrelle")));
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &SystemTrayIcon::trayiconActivated);
    m_trayIcon->setVisible(true);
}

SystemTrayIcon::~SystemTrayIcon() = default;

void SystemTrayIcon::ShowIcon(bool on)
{
    m_trayIcon->setVisible(on);
}

void SystemTrayIcon::trayiconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick) {
        emit onTrayIconEvent(ShowWindow);
        return;
    }
    if (reason != QSystemTrayIcon::Context)
        return;

    const auto* window = qobject_cast<QWidget*>(parent());
    const bool visible = window && window->isVisible();
    QMenu menu;
    menu.setObjectName(QStringLiteral("SystemTrayMenu"));
    // The library has one text for the window item, shown in both states.
    QAction* windowItem = menu.addAction(QCoreApplication::translate("QObject", "K0072_Str_MinWindow"));
    // Both states share one label, so this data text alone decides which code is emitted. It
    // reflects the window's visibility just before the menu opens.
    windowItem->setData(visible ? QStringLiteral("hide") : QStringLiteral("show"));
    QAction* quitItem = menu.addAction(QCoreApplication::translate("QObject", "K4718_PageLogout"));
    quitItem->setData(QStringLiteral("quit"));
    connect(&menu, &QMenu::triggered, this, &SystemTrayIcon::trayiconMenuTriggered);
    // Blocks in a nested event loop until the menu closes, so the menu and its actions on the
    // stack outlive the triggered() signal.
    menu.exec(QCursor::pos());
}

void SystemTrayIcon::trayiconMenuTriggered(QAction* action)
{
    if (!action)
        return;
    const QString event = action->data().toString();
    if (event == QLatin1String("show"))
        emit onTrayIconEvent(ShowWindow);
    else if (event == QLatin1String("hide"))
        emit onTrayIconEvent(HideWindow);
    else if (event == QLatin1String("quit"))
        emit onTrayIconEvent(Quit);
}

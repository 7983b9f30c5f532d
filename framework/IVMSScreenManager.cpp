#include "framework/IVMSScreenManager.h"

#include "foundation/IniSettings.h"
#include "framework/ScreenTester.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QWidget>

namespace {

const QString kGroup = QStringLiteral("screen");

QString groupKey(const QString& id)
{
    return kGroup + QLatin1Char('/') + id;
}

} // namespace

IVMSScreenManager::IVMSScreenManager()
    : QObject(nullptr)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, &IVMSScreenManager::OnAddScreen);
        connect(app, &QGuiApplication::screenRemoved, this, &IVMSScreenManager::OnRemoveScreen);
    }
}

IVMSScreenManager::~IVMSScreenManager() = default;

void IVMSScreenManager::SetScreenSource(ScreenSource source)
{
    m_source = std::move(source);
}

std::vector<VMSScreen> IVMSScreenManager::connectedScreens() const
{
    if (m_source)
        return m_source();
    std::vector<VMSScreen> result;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        // screenRemoved may come while the screen is still listed.
        if (screen == m_leaving)
            continue;
        VMSScreen record;
        QScreen2Screen(screen, &record);
        result.push_back(record);
    }
    return result;
}

int IVMSScreenManager::LoadScreens()
{
    IniSettings config(QStringLiteral("Config.ini"));

    m_screens.clear();
    const QStringList keys = config.childKeys(kGroup);
    for (const QString& id : keys) {
        if (m_screens.count(id))
            continue;
        VMSScreen record;
        record.id = id;
        record.index = config.value(groupKey(id)).toInt(); // not a number reads 0
        m_screens.emplace(id, record);
    }
    config.remove(kGroup);

    QSet<QString> present;
    const std::vector<VMSScreen> connected = connectedScreens();
    for (const VMSScreen& screen : connected) {
        present.insert(screen.id);
        auto it = m_screens.find(screen.id);
        if (it == m_screens.end()) {
            VMSScreen record = screen;
            record.index = -1;
            m_screens.emplace(screen.id, record);
        } else {
            const int number = it->second.index;
            it->second = screen;
            it->second.index = number;
        }
    }
    if (m_source) {
        QRect desk;
        for (const VMSScreen& screen : connected)
            desk = desk.united(screen.geometry);
        m_virtualDesk = desk;
    } else {
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (QScreen* screen : screens) {
            if (screen != m_leaving)
                m_virtualDesk = screen->virtualGeometry();
        }
    }

    QSet<int> taken;
    for (auto it = m_screens.begin(); it != m_screens.end();) {
        if (!present.contains(it->first)) {
            it = m_screens.erase(it);
            continue;
        }
        if (it->second.index >= 1)
            taken.insert(it->second.index);
        ++it;
    }

    QSettings& settings = config.settings();
    for (auto& entry : m_screens) {
        VMSScreen& record = entry.second;
        if (record.index < 1) {
            int number = 1;
            while (taken.contains(number))
                ++number;
            record.index = number;
            taken.insert(number);
        }
        settings.setValue(groupKey(record.id), record.index);
    }
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning("Could not write the screen numbers to %s", qPrintable(settings.fileName()));

    emit OnScreensChanged();
    return int(m_screens.size());
}

void IVMSScreenManager::Test()
{
    for (auto& entry : m_screens) {
        auto* tester = new ScreenTester(&entry.second);
        tester->Run();
    }
}

int IVMSScreenManager::GetScreens(std::vector<VMSScreen>& out)
{
    out.clear();
    for (const auto& entry : m_screens)
        out.push_back(entry.second);
    return int(out.size());
}

std::map<QString, VMSScreen>& IVMSScreenManager::GetScreens()
{
    return m_screens;
}

QRect& IVMSScreenManager::VirtualDesk()
{
    return m_virtualDesk;
}

VMSScreen* IVMSScreenManager::GetScreen(const QString& id)
{
    auto it = m_screens.find(id);
    return it == m_screens.end() ? nullptr : &it->second;
}

VMSScreen* IVMSScreenManager::GetScreen(int index)
{
    for (auto& entry : m_screens) {
        if (entry.second.index == index)
            return &entry.second;
    }
    return nullptr;
}

VMSScreen* IVMSScreenManager::GetScreen(QWidget* widget)
{
    if (!widget)
        return nullptr;
    QRect geometry = widget->geometry();
    if (!widget->isWindow())
        geometry.moveTopLeft(widget->mapToGlobal(QPoint(0, 0)));
    const QPoint centre = geometry.center();
    for (auto& entry : m_screens) {
        if (entry.second.geometry.contains(centre))
            return &entry.second;
    }
    return nullptr;
}

QString IVMSScreenManager::GenerateQScreenId(QScreen* screen)
{
    if (!screen)
        return QString();
    const QString manufacturer = screen->manufacturer().isEmpty() ? QStringLiteral("*") : screen->manufacturer();
    const QString model = screen->model().isEmpty() ? QStringLiteral("*") : screen->model();
    if (screen->name().isEmpty())
        return QStringLiteral("%1-%2").arg(manufacturer, model);
    return QStringLiteral("%1-%2-%3").arg(manufacturer, model, screen->name());
}

void IVMSScreenManager::QScreen2Screen(QScreen* screen, VMSScreen* record)
{
    if (!screen || !record)
        return;
    record->width = screen->size().width();
    record->height = screen->size().height();
    record->depth = screen->depth();
    record->refresh = int(screen->refreshRate());
    record->physicalWidth = int(screen->physicalSize().width());
    record->physicalHeight = int(screen->physicalSize().height());
    record->orientation = int(screen->orientation());
    record->geometry = screen->geometry();
    record->id = GenerateQScreenId(screen);
}

QWidget* IVMSScreenManager::FullscreenWidget(QWidget* widget, VMSScreen* screen)
{
    if (!widget)
        return nullptr;
    QWidget* parent = widget->parentWidget();
    if (widget->isFullScreen())
        return parent;
    widget->setParent(nullptr);
    widget->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    widget->hide();
    if (screen) {
        widget->move(screen->geometry.topLeft());
        widget->resize(screen->geometry.size());
    }
    widget->showFullScreen();
    return parent;
}

void IVMSScreenManager::ExitFullscreenWidget(QWidget* widget, QWidget* parent)
{
    if (!widget)
        return;
    widget->setUpdatesEnabled(false);
    widget->setParent(parent);
    widget->setWindowFlags(widget->windowFlags() & ~Qt::Window);
    widget->showNormal();
    widget->setUpdatesEnabled(true);
}

void IVMSScreenManager::OnAddScreen(QScreen*)
{
    LoadScreens();
}

void IVMSScreenManager::OnRemoveScreen(QScreen* screen)
{
    m_leaving = screen;
    LoadScreens();
    m_leaving = nullptr;
}

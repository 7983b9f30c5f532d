/*
 * Keeps a map of the connected screens, keyed by an id made from manufacturer, model and name, and
 * gives each a number stored in the settings. LoadScreens does the main work: it reads the stored
 * numbers, matches them with the connected screens, numbers the new ones, writes the group back
 * and merges the result into the map. It runs again when a screen is added, removed or changes
 * geometry, and then signals the change. The lookups only read the map, so they find nothing
 * before the first load. Two static helpers take a widget to full screen and back, passing its
 * layout place along as properties of the widget.
 */
#include "framework/IVMSScreenManager.h"

#include "foundation/IniSettings.h"
#include "framework/ScreenTester.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QWidget>

namespace {

const QString kGroup = QStringLiteral("screen");

// A screen id is a key of the "screen" group. '/' would open a sub-group and
// '\\' is special to INI keys, so both are escaped; other ids stay as they are.
QString escapeId(QString id)
{
    // The percent sign has to go first, or the escapes added after it would be escaped again.
    // "A/B%2F" becomes "A%2FB%252F".
    return id.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('/'), QLatin1String("%2F"))
        .replace(QLatin1Char('\\'), QLatin1String("%5C"));
}

QString unescapeId(QString key)
{
    // The reverse order of escapeId, with the percent sign last. Decoded first, "%252F" would turn
    // into "%2F" and then wrongly into a slash.
    return key.replace(QLatin1String("%2F"), QLatin1String("/"), Qt::CaseInsensitive)
        .replace(QLatin1String("%5C"), QLatin1String("\\"), Qt::CaseInsensitive)
        .replace(QLatin1String("%25"), QLatin1String("%"));
}

QString groupKey(const QString& id)
{
    return kGroup + QLatin1Char('/') + escapeId(id);
}

const char kLayoutIndex[] = "brennixLayoutIndex";
const char kLayoutCell[] = "brennixLayoutCell";

} // namespace

IVMSScreenManager::IVMSScreenManager()
    : QObject(nullptr)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, &IVMSScreenManager::OnAddScreen);
        connect(app, &QGuiApplication::screenRemoved, this, &IVMSScreenManager::OnRemoveScreen);
        const QList<QScreen*> screens = QGuiApplication::screens();
        // Screens present at start-up send no screenAdded, so they are watched from here. The
        // registry itself stays empty until LoadScreens is called.
        for (QScreen* screen : screens)
            watchGeometry(screen);
    }
}

void IVMSScreenManager::watchGeometry(QScreen* screen)
{
    // A monitor rotated or re-arranged keeps its number but moves.
    connect(screen, &QScreen::geometryChanged, this, [this]() { LoadScreens(); });
}

IVMSScreenManager::~IVMSScreenManager() = default;

// Takes effect at the next LoadScreens. An empty function goes back to the screens of
// QGuiApplication.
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

    // Build the new registry aside, then merge it into the old one, so that
    // records of screens still connected keep their address.
    std::map<QString, VMSScreen> fresh;
    const QStringList keys = config.childKeys(kGroup);
    for (const QString& key : keys) {
        const QString id = unescapeId(key);
        // Different keys can decode to one id, as "%2f" and "%2F" do; the first one read wins.
        if (fresh.count(id))
            continue;
        VMSScreen record;
        record.id = id;
        record.index = config.value(kGroup + QLatin1Char('/') + key).toInt(); // not a number reads 0
        fresh.emplace(id, record);
    }
    // All stored numbers are in memory by now. Clearing the group drops the entries of screens no
    // longer connected, since only present ones are written back below.
    config.remove(kGroup);

    QSet<QString> present;
    const std::vector<VMSScreen> connected = connectedScreens();
    for (const VMSScreen& screen : connected) {
        present.insert(screen.id);
        auto it = fresh.find(screen.id);
        if (it == fresh.end()) {
            VMSScreen record = screen;
            // Marks the screen as having no number yet; the numbering loop treats anything below 1
            // that way, including a stored value that read as 0.
            record.index = -1;
            fresh.emplace(screen.id, record);
        } else {
            // The live record replaces the stored one, which holds nothing but id and number, so
            // the number is carried over.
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
            // Screens of one virtual desktop report the same virtual geometry, so any that stays
            // will do. If only the leaving screen is listed, the old value remains.
            if (screen != m_leaving)
                m_virtualDesk = screen->virtualGeometry();
        }
    }

    // Numbers in use are collected from all present screens before any new one is given out, so a
    // new screen cannot take the number of a known one.
    QSet<int> taken;
    for (auto it = fresh.begin(); it != fresh.end();) {
        if (!present.contains(it->first)) {
            it = fresh.erase(it);
            continue;
        }
        if (it->second.index >= 1)
            taken.insert(it->second.index);
        ++it;
    }

    QSettings& settings = config.settings();
    for (auto& entry : fresh) {
        VMSScreen& record = entry.second;
        if (record.index < 1) {
            // The lowest free number is used: with 1 and 3 taken, a new screen gets 2 and the next
            // one 4.
            int number = 1;
            while (taken.contains(number))
                ++number;
            record.index = number;
            taken.insert(number);
        }
        settings.setValue(groupKey(record.id), record.index);
    }
    // Writes the file now, so that a failure shows in status() here and not at some later time.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning("Could not write the screen numbers to %s", qPrintable(settings.fileName()));

    // Only entries of vanished screens are erased, and pointers to those records end here. The
    // others are assigned in place, which keeps their map nodes and so their addresses.
    for (auto it = m_screens.begin(); it != m_screens.end();) {
        if (fresh.count(it->first))
            ++it;
        else
            it = m_screens.erase(it);
    }
    for (auto& entry : fresh)
        m_screens[entry.first] = entry.second;

    // Sent after the merge, so slots already see the new registry. It is sent on every load, even
    // if nothing changed.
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

// Gives access to the live map. An index changed through it is not saved, and the next LoadScreens
// overwrites it with the stored one.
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
    // A window's geometry is already in desktop coordinates, while a child's is relative to its
    // parent and has to be mapped.
    QRect geometry = widget->geometry();
    if (!widget->isWindow())
        geometry.moveTopLeft(widget->mapToGlobal(QPoint(0, 0)));
    // The centre decides for a widget lying across two screens: at x 1800 and 400 wide its centre
    // is 1999, on the screen that starts at 1920. A centre outside every screen gives null.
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
    // Empty parts become "*", so a screen that reports only the name HDMI-1 gets the id
    // "*-*-HDMI-1". The id is the settings key, so a change of format would lose the stored
    // numbers.
    const QString manufacturer = screen->manufacturer().isEmpty() ? QStringLiteral("*") : screen->manufacturer();
    const QString model = screen->model().isEmpty() ? QStringLiteral("*") : screen->model();
    if (screen->name().isEmpty())
        return QStringLiteral("%1-%2").arg(manufacturer, model);
    return QStringLiteral("%1-%2-%3").arg(manufacturer, model, screen->name());
}

// Leaves index alone, as the number comes from LoadScreens. The refresh rate is cut to a whole
// number: 59.94 becomes 59.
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
    // Returning early keeps the remembered layout place from being overwritten.
    if (widget->isFullScreen())
        return parent;
    // Remember the place in the parent's layout, so the way back finds it.
    widget->setProperty(kLayoutIndex, QVariant());
    // Both properties are cleared first, so a place left from an earlier layout cannot be used on
    // the way back.
    widget->setProperty(kLayoutCell, QVariant());
    if (parent && parent->layout()) {
        QLayout* layout = parent->layout();
        const int index = layout->indexOf(widget);
        if (index >= 0) {
            widget->setProperty(kLayoutIndex, index);
            if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
                grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
                // The cell is packed as x = column, y = row, width = column span, height = row
                // span. Row 1, column 2, three columns wide is stored as (2, 1, 3, 1) and unpacked
                // in the same way by ExitFullscreenWidget.
                widget->setProperty(kLayoutCell, QRect(column, row, columnSpan, rowSpan));
            }
        }
    }
    // This takes the widget out of its parent's layout, so the place had to be read before. The
    // caller must keep the returned parent to hand it to ExitFullscreenWidget.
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
    // Holds back repainting until the widget is in its place again.
    widget->setUpdatesEnabled(false);
    widget->setParent(parent);
    widget->setWindowFlags(widget->windowFlags() & ~Qt::Window);
    if (parent && parent->layout() && parent->layout()->indexOf(widget) < 0) {
        QLayout* layout = parent->layout();
        const QVariant index = widget->property(kLayoutIndex);
        const QVariant cell = widget->property(kLayoutCell);
        if (auto* grid = qobject_cast<QGridLayout*>(layout); grid && cell.isValid()) {
            const QRect c = cell.toRect();
            grid->addWidget(widget, c.y(), c.x(), c.height(), c.width());
        } else if (auto* box = qobject_cast<QBoxLayout*>(layout); box && index.isValid()) {
            // The layout may have shrunk meanwhile: index 3 in a box with two items left is cut to
            // 2, the end.
            box->insertWidget(qMin(index.toInt(), box->count()), widget);
        } else {
            layout->addWidget(widget);
        }
    }
    // Changing the parent or the window flags hides a widget, so it has to be shown again.
    widget->showNormal();
    widget->setUpdatesEnabled(true);
}

void IVMSScreenManager::OnAddScreen(QScreen* screen)
{
    if (screen)
        watchGeometry(screen);
    LoadScreens();
}

void IVMSScreenManager::OnRemoveScreen(QScreen* screen)
{
    // Set only while LoadScreens runs, so that the leaving screen is skipped even if still listed;
    // the pointer is not kept afterwards.
    m_leaving = screen;
    LoadScreens();
    m_leaving = nullptr;
}

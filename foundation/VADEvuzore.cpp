/*
 * Sets up a Qt client's skin, font and language from INI files, and cuts icons out of the resource
 * bundle. Skin and language names read from settings pass through safePathName() before they
 * become part of a path. initSkin() and the language calls take their choice from the application
 * folder, while GetAppSetting(), SetAppSetting() and the style sheet files use the working folder.
 * Style sheet and font need a QApplication; translators need only a QCoreApplication. One object,
 * made on demand, remembers the skin name.
 */
#include "foundation/VADEvuzore.h"

#include "foundation/IniSettings.h"
#include "platform/ProcessPath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QTranslator>

// Constant-initialised, so the load hook may use them before the dynamic
// initialisers of this file have run.
QAtomicPointer<VADEvuzore> VADEvuzore::s_instance = nullptr;
bool VADEvuzore::s_appInitialized = false;

namespace {

QBasicMutex s_instanceMutex;
QBasicMutex s_folderMutex;

const QString kDefaultSkin = QStringLiteral("default");

// A file that cannot be opened reads as empty text, so callers cannot tell it from an empty file.
QString readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString qssPath(const QString& skin, const QString& name)
{
    return QStringLiteral("res/%1/qss/%2.qss").arg(skin, name);
}

QString skinOfApplicationFolder()
{
    IniSettings config(VADEvuzore::GetModuleFileInformations() + QStringLiteral("/Config.ini"));
    return VADEvuzore::safePathName(config.text(QStringLiteral("skin/Res")), kDefaultSkin);
}

QString languageOf(const QString& file)
{
    IniSettings config(file);
    return VADEvuzore::safePathName(config.text(QStringLiteral("skin/language")),
                                    QStringLiteral("English"));
}

// The translator this library installed last; a switch replaces it.
QPointer<QTranslator>& libraryTranslator()
{
    // The application owns the translator as its parent. The QPointer turns null when the
    // application deletes it, so a later switch does not delete it again.
    static QPointer<QTranslator> translator;
    return translator;
}

QPixmap defaultSkinPixmap(const QString& relativePath)
{
    return QPixmap(QStringLiteral(":res/default/") + relativePath);
}

// The widget application, or null under a plain QCoreApplication (or
// QGuiApplication), which has no style sheet or widget font to set.
QApplication* widgetApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace

VADEvuzore::VADEvuzore(QObject*)
{
    m_settings.reset(new QSettings());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("strandel.ini"));
    m_settings->setIniCodec("UTF-8");
}

VADEvuzore::~VADEvuzore() = default;

VADEvuzore* VADEvuzore::instance()
{
    VADEvuzore* object = s_instance.loadAcquire();
    if (object)
        return object;
    QMutexLocker lock(&s_instanceMutex);
    // Looks again under the lock, since another thread may have made the object after the first,
    // lock-free look. The release store pairs with the acquire load above, so a reader that sees
    // the pointer also sees a fully built object.
    object = s_instance.loadAcquire();
    if (!object) {
        object = new VADEvuzore(nullptr);
        s_instance.storeRelease(object);
    }
    return object;
}

void VADEvuzore::uninit()
{
    // The pointer is cleared before the object dies, and deleting null does nothing, so a call
    // without an object is harmless.
    delete s_instance.fetchAndStoreOrdered(nullptr);
}

QSettings& VADEvuzore::GetAppSettings()
{
    return *m_settings;
}

bool VADEvuzore::appInitialized(bool set)
{
    if (set)
        s_appInitialized = true;
    return s_appInitialized;
}

QString VADEvuzore::GetSkinName() const
{
    return m_skinName;
}

void VADEvuzore::SetSkinName(const QString& skin)
{
    m_skinName = skin;
}

QVariant VADEvuzore::GetAppSetting(const QString& key)
{
    IniSettings config(QStringLiteral("Config.ini"));
    return config.value(key);
}

void VADEvuzore::SetAppSetting(const QString& key, const QVariant& value)
{
    IniSettings config(QStringLiteral("Config.ini"));
    config.setValue(key, value);
}

const QString& VADEvuzore::GetModuleFileInformations()
{
    // Set once, never to an empty folder, and never changed afterwards.
    static QString folder;
    // Lets later calls skip the mutex: the release store publishes the finished string together
    // with the flag. While no folder is found the flag stays false, so the next call tries again.
    static std::atomic<bool> known{false};
    if (known.load(std::memory_order_acquire))
        return folder;
    QMutexLocker lock(&s_folderMutex);
    if (!known.load(std::memory_order_relaxed)) {
        QString found;
        if (QCoreApplication::instance())
            found = QCoreApplication::applicationDirPath();
        // Covers calls made before the application object exists. Whichever source answers first
        // fixes the folder for the whole process.
        if (found.isEmpty())
            found = Platform::executableFolder();
        if (!found.isEmpty()) {
            folder = found;
            known.store(true, std::memory_order_release);
        }
    }
    return folder;
}

QString VADEvuzore::GetPageConfigPath()
{
    return GetModuleFileInformations() + QStringLiteral("/PageConfig.ini");
}

QString VADEvuzore::GetStyleFolder()
{
    const QString skin = safePathName(IniSettings::toText(GetAppSetting(QStringLiteral("skin/res"))),
                                      kDefaultSkin);
    return QStringLiteral(":res/%1/").arg(skin);
}

QString VADEvuzore::GetAppStylebyQssFile(const QString& name)
{
    return readTextFile(qssPath(skinOfApplicationFolder(), name));
}

int VADEvuzore::initSkin()
{
    setAppStyle(skinOfApplicationFolder(), QColor());
    setAppFont();
    return 0;
}

void VADEvuzore::setAppStyle(const QString& skin, const QColor&)
{
    // Recorded before the application check, so GetSkinName() is right even where no style sheet
    // can be set.
    instance()->SetSkinName(skin);
    QApplication* application = widgetApplication();
    if (!application)
        return;
    // The picture rules come last, so they win over equally specific rules of the skin's own
    // sheet. A missing file just adds nothing.
    const QString sheet = readTextFile(qssPath(skin, skin))
        + readTextFile(QStringLiteral("res/%1/qss/picture.qss").arg(skin));
    application->setStyleSheet(sheet);
}

void VADEvuzore::setAppStyle(QWidget*) {}

void VADEvuzore::setAppFont()
{
    if (!widgetApplication())
        return;
    IniSettings custom(QDir::currentPath() + QStringLiteral("/custom.ini"), "UTF8");
    const QString family = custom.text(QStringLiteral("Font/App"), QStringLiteral("Microsoft Yahei"));
    // Starts from the current application font, so only the family changes and size and weight
    // stay.
    QFont font = QApplication::font();
    font.setFamily(family);
    QApplication::setFont(font);
}

void VADEvuzore::reLoadAppStyle(const QString& name, void* widget)
{
    if (!widget)
        return;
    // The cast cannot check or adjust the address, so the pointer must have been a QWidget* when
    // it became void*. A missing sheet clears the widget's style.
    static_cast<QWidget*>(widget)->setStyleSheet(readTextFile(qssPath(kDefaultSkin, name)));
}

bool VADEvuzore::initLanguage(const QString& name)
{
    // Translators serve any application object; none is taken for a widget one.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // The empty fallback marks a refused name, which ends the call instead of loading some other
    // language.
    const QString language = safePathName(name, QString());
    if (language.isEmpty())
        return false;
    const QString path = GetModuleFileInformations() + QStringLiteral("/Languages/") + language
        + QStringLiteral(".qm");
    if (!QFile::exists(path))
        return false;
    auto* translator = new QTranslator(application);
    // The new catalogue is loaded before the old one is touched, so a failed load leaves the
    // present language installed.
    if (!translator->load(path)) {
        delete translator;
        return false;
    }
    // Remove the previous language first, so its texts never show through
    // keys the new catalogue lacks.
    QPointer<QTranslator>& previous = libraryTranslator();
    if (previous) {
        QCoreApplication::removeTranslator(previous);
        delete previous.data();
    }
    previous = translator;
    return QCoreApplication::installTranslator(translator);
}

QString VADEvuzore::initLanguage()
{
    return InitLanguageByFile(QStringLiteral("Config.ini"));
}

QString VADEvuzore::InitLanguageByFile(const QString& file)
{
    const QString language = languageOf(GetModuleFileInformations() + QLatin1Char('/') + file);
    initLanguage(language);
    // Lower-cased only after initLanguage(), whose file name needs the original case. This is the
    // configured name even when no catalogue was installed for it.
    return language.toLower();
}

QIcon VADEvuzore::getCommonIcon(QString name)
{
    return clip(0, 0, 20, 20, defaultSkinPixmap(QStringLiteral("image/common/%1.png").arg(name)));
}

QIcon VADEvuzore::getIcon(const char* folder, const char* file, int width, int height)
{
    const QString path = QStringLiteral("image/%1/%2")
                             .arg(QString::fromUtf8(folder ? folder : ""),
                                  QString::fromUtf8(file ? file : ""));
    // A width or height of 0 stands for 20 pixels. Unlike in getCommonIcon(), the file name must
    // bring its own extension.
    return clip(0, 0, width == 0 ? 20 : width, height == 0 ? 20 : height, defaultSkinPixmap(path));
}

QIcon VADEvuzore::getUserIcon()
{
    return getCommonIcon(QStringLiteral("user"));
}

QIcon VADEvuzore::getLockIcon(EmButtonStatus state)
{
    // The picture holds two 16-pixel tiles side by side: the locked one starts at x = 16, the one
    // for other states at x = 0.
    return clip(state == EmButtonLocked ? 16 : 0, 0, 16, 16,
                defaultSkinPixmap(QStringLiteral("image/playback/playback-lock.png")));
}

QPixmap VADEvuzore::getLockDialogPixmap()
{
    const QPixmap source = defaultSkinPixmap(QStringLiteral("image/vev-lock.png"));
    if (source.isNull())
        return QPixmap();
    // Squeezes an 85 by 50 cut-out into a 20 by 20 square, giving up its proportions.
    return source.copy(170, 20, 85, 50).scaled(20, 20, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QIcon VADEvuzore::clip(int x, int y, int w, int h, const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return QIcon();
    // copy() trims the rectangle to the picture, so a 20 by 20 cut from a 16 by 16 picture gives
    // 16 by 16; an empty rectangle copies the whole picture.
    return QIcon(pixmap.copy(x, y, w, h));
}

QIcon VADEvuzore::clip(int x, int y, int w, int h, const QString& path)
{
    return clip(x, y, w, h, QPixmap(path));
}

void VADEvuzore::SetImageInEditFront(QString imagePath, QLineEdit* edit)
{
    if (!edit)
        return;
    edit->setMinimumHeight(24);
    edit->setTextMargins(34, 0, 0, 0);
    // Layout, label and spacer end up owned by the edit. Call this once per edit, as a widget
    // takes only one layout.
    auto* layout = new QHBoxLayout(edit);
    layout->setContentsMargins(15, 0, 1, 0);
    auto* label = new QLabel(edit);
    label->setMaximumSize(24, 24);
    label->setPixmap(QPixmap(imagePath));
    layout->addWidget(label);
    // The expanding spacer takes up the spare width and so holds the label at the left.
    layout->addItem(new QSpacerItem(150, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void VADEvuzore::tabTextWrap(QString& text)
{
    constexpr int kLimit = 16;
    if (text.size() < kLimit)
        return;
    const int first = text.indexOf(QLatin1Char(' '));
    if (first < 0)
        return;
    // No second space means none, not position -1.
    const int second = text.indexOf(QLatin1Char(' '), first + 1);
    // Prefers the second space if it lies below position 16: "Edit User Permissions" breaks at 9,
    // after "User". In "Network Settings Page" the second space is at 16, so the break falls at 7.
    // The space itself stays, at the start of the second line.
    if (second >= 0 && second < kLimit)
        text.insert(second, QLatin1Char('\n'));
    else if (first < kLimit)
        text.insert(first, QLatin1Char('\n'));
}

QString VADEvuzore::safePathName(const QString& name, const QString& fallback)
{
    // Dots and slashes do not match, so "dark_2" passes while "../x" yields the fallback, as does
    // an empty name.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return allowed.match(name).hasMatch() ? name : fallback;
}

/*
 * Sets up the application object: it registers the resource bundle, then measures the screens once
 * and keeps the smallest usable size for the two getters. The hooks here are neutral defaults, so
 * callers must expect null pointers and an empty user name unless a derived class overrides them.
 */
#include "foundation/Applicatioin.h"

#include "foundation/LoadHook_p.h"

#include <QScreen>

namespace DURID {

Applicatioin::Applicatioin(int& argc, char** argv, int flags)
    : QApplication(argc, argv, flags)
{
    // Normally registered at load; this covers a bundle that was not yet in
    // place then.
    Brennix::registerResourceBundle();

    QList<QRect> geometries;
    // The screens are known only once the QApplication base is constructed. Screens added or
    // resized later do not change the stored size.
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        geometries.append(screen->availableGeometry());
    const QSize minimum = minimumAvailableSize(geometries);
    m_screenMinWidth = unsigned(minimum.width());
    m_screenMinHeight = unsigned(minimum.height());
}

Applicatioin::~Applicatioin() = default;

Applicatioin* Applicatioin::GetApp()
{
    return qobject_cast<Applicatioin*>(QCoreApplication::instance());
}

unsigned int Applicatioin::GetScreenMinWidth() const
{
    return m_screenMinWidth;
}

unsigned int Applicatioin::GetScreenMinHeight() const
{
    return m_screenMinHeight;
}

void Applicatioin::SetUsername(QString&) {}

QString Applicatioin::GetUsername()
{
    return QString();
}

void* Applicatioin::GetServer()
{
    return nullptr;
}

void Applicatioin::SetServer(void*) {}

PageMainWindow* Applicatioin::GetMainWindow()
{
    return nullptr;
}

IVMSDataUSR* Applicatioin::GetLoginUser()
{
    return nullptr;
}

void Applicatioin::SplashText(const QString&, unsigned int) {}

int Applicatioin::LunchLocalGalvanor()
{
    return -1;
}

// Width and height shrink independently, so the result may match no real screen: 1280x1024 and
// 1920x800 give 1280x800. An empty list gives 1440x900.
QSize Applicatioin::minimumAvailableSize(const QList<QRect>& availableGeometries)
{
    unsigned int width = 1440;
    unsigned int height = 900;
    for (const QRect& rect : availableGeometries) {
        if (unsigned(rect.width()) < width)
            width = unsigned(rect.width());
        if (unsigned(rect.height()) < height)
            height = unsigned(rect.height());
    }
    return QSize(int(width), int(height));
}

} // namespace DURID

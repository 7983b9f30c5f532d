/*
 * Plays a loading animation in a shared top-level window that instance() creates on demand and
 * tearDown() discards. The first showGif() makes the movie and fixes the size of window, label and
 * frames; later calls reuse all three.
 */
#include "framework/notices/Loadgif.h"

#include "foundation/VADEvuzore.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMovie>

namespace DURID {

Loadgif* Loadgif::s_instance = nullptr;

Loadgif* Loadgif::instance()
{
    if (!s_instance)
        s_instance = new Loadgif(nullptr);
    return s_instance;
}

void Loadgif::tearDown()
{
    if (!s_instance)
        return;
    if (s_instance->m_movie) {
        s_instance->m_movie->stop();
        s_instance->m_movie->deleteLater();
        s_instance->m_movie = nullptr;
    }
    // Deletion is deferred but the pointer is cleared at once, so instance() can make a new window
    // while the old one waits for the event loop.
    s_instance->deleteLater();
    s_instance = nullptr;
}

Loadgif::Loadgif(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    m_label = new QLabel(this);
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_label)}) {
        widget->setAttribute(Qt::WA_TranslucentBackground);
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    setAttribute(Qt::WA_QuitOnClose, false);
    m_label->setStyleSheet(QStringLiteral("background-color:transparent;"));
    setWindowOpacity(0.8);
    setStyleSheet(QStringLiteral("QLabel{background-color: rgba(255, 0, 0, 0);}"));
    // Not shown here: an empty, always-on-top window would take the clicks
    // over its part of the screen until the first hideGif().
}

Loadgif::~Loadgif()
{
    // After tearDown() the pointer is null or names a newer window, which the old one's late
    // destruction must leave alone.
    if (s_instance == this)
        s_instance = nullptr;
}

void Loadgif::showGif(int mode, int width, int height)
{
    // Mode 0 with 64 x 48 gives 64 x 48; mode 0 with -1 x 48 gives 31 x 31.
    QSize size(0, 0);
    if (width < 0 || height < 0 || mode == 1)
        size = QSize(DefaultSize, DefaultSize);
    else if (mode == 0)
        size = QSize(width, height);
    if (!m_movie) {
        m_movie = new QMovie(VADEvuzore::GetStyleFolder() + QStringLiteral("image/loading.gif"), QByteArray(), this);
        if (!size.isEmpty())
            m_movie->setScaledSize(size);
        m_label->setMovie(m_movie);
        resize(size);
        m_label->resize(size);
    }
    m_movie->start();
    m_label->move(0, 0);
    show();
}

void Loadgif::hideGif()
{
    hide();
}

void Loadgif::updateS()
{
    QCoreApplication::processEvents();
}

} // namespace DURID

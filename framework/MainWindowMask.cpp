#include "framework/MainWindowMask.h"

#include "framework/Compositing_p.h"
#include "framework/UxColors.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

namespace DURID {

namespace {

constexpr qreal kOpacity = 0.8;

// The mask where windows are not blended: the same colour at the same
// opacity, painted inside the window over everything it shows, so live
// video beneath keeps playing, dimmed. Like the mask window it takes the
// mouse, so nothing beneath reacts.
class MaskOverlay : public QWidget
{
public:
    MaskOverlay(QWidget* window, QColor colour)
        : QWidget(window)
        , m_colour(colour)
    {
        setObjectName(QStringLiteral("MainWindowMaskOverlay"));
        m_colour.setAlphaF(kOpacity);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_colour);
    }
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent*) override {}

private:
    QColor m_colour;
};

} // namespace

MainWindowMask::MainWindowMask(QWidget* window, PageMainWindow* owner)
    : QObject(window)
    , m_window(window)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("MainWindowMask"));
    if (!window)
        return;
    auto* mask = new QWidget(window, window->windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    mask->setObjectName(QStringLiteral("MainWindowMaskWidget"));
    const QColor colour = UxColors::contrastForeground();
    QPalette palette = mask->palette();
    palette.setColor(QPalette::All, QPalette::Window, colour);
    mask->setPalette(palette);
    mask->setAutoFillBackground(true);
    // The application's style sheet would repaint it in the theme colour.
    mask->setStyleSheet(QStringLiteral("#MainWindowMaskWidget{background-color:%1;}").arg(colour.name()));
    mask->setWindowOpacity(kOpacity);
    mask->hide();
    m_mask = mask;
    m_overlay = new MaskOverlay(window, colour);
    window->installEventFilter(this);
}

MainWindowMask::~MainWindowMask() = default;

MainWindowMask* MainWindowMask::of(const QWidget* window)
{
    return window ? window->findChild<MainWindowMask*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

MainWindowMask* MainWindowMask::ancestorOf(const QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (MainWindowMask* mask = of(w))
            return mask;
    }
    return nullptr;
}

QWidget* MainWindowMask::window() const
{
    return m_window;
}

PageMainWindow* MainWindowMask::owner() const
{
    return m_owner;
}

QWidget* MainWindowMask::maskWidget() const
{
    return m_mask;
}

void MainWindowMask::GetMasked(QWidget* form)
{
    if (!m_mask || !m_window)
        return;
    disconnect(m_formGone);
    m_form = form;
    // A masking form that goes away without unmasking must not leave the
    // window dimmed.
    if (form)
        m_formGone = connect(form, &QObject::destroyed, this, [this]() { clear(); });
    QToolTip::hideText();
    if (Brennix::windowsAreBlended()) {
        m_mask->setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
        m_mask->show();
        return;
    }
    m_overlay->setGeometry(m_window->rect());
    stackOverlay();
    m_overlay->show();
}

void MainWindowMask::stackOverlay()
{
    m_overlay->raise();
    // A masking form shown inside the window stays above its mask.
    QWidget* form = m_form;
    while (form && !form->isWindow() && form->parentWidget() != m_window)
        form = form->parentWidget();
    if (form && !form->isWindow() && form != m_overlay)
        form->raise();
}

bool MainWindowMask::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && m_overlay && m_overlay->isVisible()) {
        if (event->type() == QEvent::Resize)
            m_overlay->setGeometry(m_window->rect());
        else if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
            // After the reparenting that sent it has put the child on top.
            QMetaObject::invokeMethod(this, [this]() {
                if (m_overlay && m_overlay->isVisible())
                    stackOverlay();
            }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void MainWindowMask::ClearMask(QWidget* form)
{
    if (!m_form || m_form != form)
        return;
    clear();
}

void MainWindowMask::clear()
{
    disconnect(m_formGone);
    m_form = nullptr;
    if (m_overlay)
        m_overlay->hide();
    if (!m_mask)
        return;
    m_mask->hide();
    m_mask->setGeometry(0, 0, 1, 1);
}

bool MainWindowMask::IsMasked() const
{
    return (m_mask && m_mask->isVisible()) || (m_overlay && m_overlay->isVisible());
}

QWidget* MainWindowMask::maskingForm() const
{
    return m_form;
}

} // namespace DURID

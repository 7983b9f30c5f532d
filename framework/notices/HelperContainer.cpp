#include "framework/notices/HelperContainer.h"

#include <QEvent>
#include <QPropertyAnimation>

namespace DURID {

namespace {

constexpr int kSlideMs = 500;
// Where a slid-out panel waits after the anchor was resized.
constexpr int kOutsideGap = 5;

} // namespace

HelperContainer::HelperContainer(QWidget* anchor, QWidget* client, Qt::WindowFlags flags)
    : FramelessForm(anchor, flags)
    , m_anchor(anchor)
    , m_client(client)
    , m_clientWidth(client ? client->width() : 0)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A panel closing while its page is hidden (tray only, login) must not
    // count as the last window closing.
    setAttribute(Qt::WA_QuitOnClose, false);
    SetMovementMode(WindowMoveNone);
    SetTitleHightlighted(false);
    // A child panel lies over the mask: without a skin it still hides what
    // is under it.
    setAutoFillBackground(true);
}

HelperContainer::~HelperContainer()
{
    // The mask lies on the anchor, which may well outlive the panel.
    delete m_mask.data();
}

QRect HelperContainer::placed(const QRect& inAnchor) const
{
    if (!isWindow() || !m_anchor)
        return inAnchor;
    return QRect(m_anchor->mapToGlobal(inAnchor.topLeft()), inAnchor.size());
}

bool HelperContainer::stopSlide()
{
    if (!m_slide || m_slide->state() != QAbstractAnimation::Running)
        return false;
    m_slide->stop();
    m_slide = nullptr;
    return true;
}

void HelperContainer::slide(const QRect& from, const QRect& to)
{
    auto* animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(kSlideMs);
    animation->setEasingCurve(QEasingCurve::OutQuint);
    animation->setStartValue(from);
    animation->setEndValue(to);
    // Nothing clips a window beyond the anchor's edge: it goes once out.
    connect(animation, &QAbstractAnimation::finished, this, [this]() {
        if (isWindow() && !m_anchored)
            hide();
    });
    m_slide = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void HelperContainer::Ajust2Fit(bool animate)
{
    if (!m_anchor)
        return;
    if (!m_mask && m_maskEnabled) {
        auto* mask = new QWidget(m_anchor);
        mask->setAttribute(Qt::WA_QuitOnClose, false);
        mask->setStyleSheet(QStringLiteral("QWidget{background-color:rgba(0,0,0,0.6);}"));
        mask->show();
        m_mask = mask;
    }
    const int a = m_anchor->width();
    const int h = m_anchor->height();
    const int c = m_clientWidth;
    // A slide still under way goes on from where it is, not from its start.
    const QRect current = geometry();
    const bool interrupted = stopSlide();
    resize(c, h);
    const QRect target = placed(QRect(a - c, 0, c, h));
    if (animate)
        slide(interrupted ? current : placed(QRect(a, 0, c, h)), target);
    else
        setGeometry(target);
    raise();
    show();
    if (m_mask && m_maskEnabled) {
        m_mask->setGeometry(0, 0, a, h);
        m_mask->show();
        m_mask->stackUnder(this);
    }
    m_anchored = true;
}

void HelperContainer::Dismiss()
{
    if (!m_anchor)
        return;
    const int a = m_anchor->width();
    const int h = m_anchor->height();
    const int c = m_clientWidth;
    const QRect current = geometry();
    const bool interrupted = stopSlide();
    m_anchored = false;
    slide(interrupted ? current : placed(QRect(a - c, 0, c, h)), placed(QRect(a, 0, c, h)));
    if (m_mask)
        m_mask->hide();
}

void HelperContainer::EnableMask(bool enable)
{
    m_maskEnabled = enable;
    if (!enable && m_mask)
        m_mask->hide();
}

bool HelperContainer::IsAnchored() const
{
    return m_anchored;
}

void HelperContainer::SetAutoDeleteClient(bool autoDelete)
{
    m_autoDeleteClient = autoDelete;
}

void HelperContainer::SetCloseHide()
{
    m_closeHides = true;
}

QWidget* HelperContainer::anchor() const
{
    return m_anchor;
}

QWidget* HelperContainer::client() const
{
    return m_client;
}

QWidget* HelperContainer::mask() const
{
    return m_mask;
}

void HelperContainer::OnClose()
{
    if (m_closeHides) {
        Dismiss();
        return;
    }
    stopSlide();
    if (!m_autoDeleteClient && m_client)
        m_client->setParent(nullptr);
    if (m_mask) {
        m_mask->hide();
        m_mask->setParent(nullptr);
        delete m_mask.data();
    }
    FramelessForm::OnClose();
}

bool HelperContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_anchor && watched == parent() && event->type() == QEvent::Resize) {
        if (m_anchored) {
            Ajust2Fit(false);
        } else {
            stopSlide();
            move(placed(QRect(m_anchor->width() + kOutsideGap, 0, 0, 0)).topLeft());
        }
    }
    return FramelessForm::eventFilter(watched, event);
}

} // namespace DURID

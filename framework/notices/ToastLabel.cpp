/*
 * Paints one centred text in red on a dark, half-transparent box and gives that window a timed
 * life. The font and margins decide how large setText() makes the window, and that size decides
 * where popup() puts it, so both have to be set before the text. The display timer runs from
 * setTimerInterval() on; its timeout starts the fade-out, whose end closes and so deletes the
 * toast.
 */
#include "framework/notices/ToastLabel.h"

#include "framework/Compositing_p.h"

#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

namespace DURID {

namespace {

constexpr int kPaddingX = 10;
constexpr int kPaddingY = 4;
constexpr qreal kRoundness = 6;

QPainterPath roundedOutline(const QRect& area)
{
    QPainterPath outline;
    // With RelativeSize the radii are percentages of half the width and half the height, not
    // pixels: a toast of 200 by 24 gets corners of 6 by 0.72 pixels.
    outline.addRoundedRect(area, kRoundness, kRoundness, Qt::RelativeSize);
    return outline;
}

} // namespace

void ToastLabel::pop(QWidget* anchor, const QString& text, Orientation orientation, int fontSize, int interval)
{
    if (!anchor)
        return;
    auto* toast = new ToastLabel(anchor->parentWidget());
    // This already starts the display time, so the fade-in counts towards it: with 2000 the
    // fade-out begins about two seconds from here.
    toast->setTimerInterval(interval);
    toast->setFontSize(fontSize);
    // Room around the text, as the skin gives its other windows.
    toast->setFontMargin(kPaddingX, kPaddingY);
    toast->popup(anchor, text, orientation);
}

ToastLabel::ToastLabel(QWidget* parent)
    : QLabel(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_font(font())
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_QuitOnClose);
    setAttribute(Qt::WA_DeleteOnClose);
    // A hint must not pull the focus out of the field the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    connect(&m_timer, &QTimer::timeout, this, &ToastLabel::updateRender);
}

ToastLabel::ToastLabel(const QString& text, QWidget* parent)
    : ToastLabel(parent)
{
    setText(text);
}

void ToastLabel::popup(QWidget* anchor, const QString& text, Orientation orientation)
{
    setText(text);
    if (!anchor || !anchor->parentWidget())
        return;
    // The anchor's position is relative to its parent, while the toast is a window and moves in
    // screen coordinates.
    const QPoint origin = anchor->parentWidget()->mapToGlobal(anchor->pos());
    const QSize anchorSize = anchor->size();
    const QSize toastSize = size();
    QPoint position;
    // For an anchor of 120 by 30 at (100, 200) and a toast of 80 by 24: above gives (100, 175),
    // below (100, 231), left (19, 200), over (101, 203) and right (221, 200).
    switch (int(orientation)) {
    case OrientationTop:
        position = QPoint(origin.x(), origin.y() - toastSize.height() - 1);
        break;
    case OrientationBottom:
        position = QPoint(origin.x(), origin.y() + anchorSize.height() + 1);
        break;
    case OrientationLeft:
        position = QPoint(origin.x() - toastSize.width() - 1, origin.y());
        break;
    case OrientationCenter:
        position = QPoint(origin.x() + 1, origin.y() + (anchorSize.height() - toastSize.height()) / 2);
        break;
    default:
        position = QPoint(origin.x() + anchorSize.width() + 1, origin.y());
        break;
    }
    move(position);
    showFading(50);
}

void ToastLabel::popup()
{
    showFading(500);
}

void ToastLabel::showFading(int ms)
{
    raise();
    show();
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(ms);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // The toast owns the animation in case it dies first; otherwise the animation deletes itself
    // when it ends.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ToastLabel::setFontSize(int pointSize)
{
    // The window keeps its old size until the next setText(), so a larger font set after the text
    // may not fit.
    m_font.setPointSize(pointSize);
    setFont(m_font);
    update();
}

int ToastLabel::getFontSize() const
{
    return m_font.pointSize();
}

void ToastLabel::setBold(bool bold)
{
    m_font.setWeight(bold ? QFont::Bold : QFont::Normal);
    setFont(m_font);
    update();
}

bool ToastLabel::bold() const
{
    return m_font.weight() > 57;
}

void ToastLabel::setFontMargin(int horizontal, int vertical)
{
    m_horizontalMargin = horizontal;
    m_verticalMargin = vertical;
    update();
}

void ToastLabel::setTimerInterval(int ms)
{
    m_timer.stop();
    m_timer.setInterval(ms);
    m_timer.start();
}

int ToastLabel::getTimerInterval() const
{
    return m_timer.interval();
}

// Hides QLabel's setText(), which is not virtual: a call through a QLabel pointer would change the
// text without resizing the window.
void ToastLabel::setText(QString text)
{
    const QFontMetrics metrics(m_font);
    // A text 120 wide in a font 16 high, with margins of 10 and 4, gives 140 by 24.
    setFixedSize(metrics.horizontalAdvance(text) + 2 * m_horizontalMargin,
                 metrics.height() + 2 * m_verticalMargin);
    // Unblended, the window's transparent corners would show black: cut
    // them off instead.
    if (!Brennix::windowsAreBlended())
        setMask(QRegion(roundedOutline(rect()).toFillPolygon().toPolygon()));
    QLabel::setText(text);
}

void ToastLabel::updateRender()
{
    // The timer repeats. Left running, an interval under a second would start another fade before
    // this one ends.
    m_timer.stop();
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(1000);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// QLabel's own painting is not called, so its alignment and style have no effect on what shows.
void ToastLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 175));
    painter.drawPath(roundedOutline(rect()));
    painter.setPen(QColor(255, 0, 0));
    painter.setFont(m_font);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace DURID

/*
 * Couples a slider and a line edit through two signals: valueChanged writes the number into the
 * edit, and editingFinishedEx brings the edit's text back, clamped. Both directions compare before
 * they write, which ends the loop between them. A drag sets m_dragged through sliderMoved, and the
 * release reads and clears it to tell a drag from a click that should jump. sliderReleased is
 * emitted by hand where QSlider would not do it.
 */
#include "widgets/ZySliderWithEdit.h"

#include "widgets/LineEditByLimit.h"

#include <QMouseEvent>

#include <cmath>

ZySliderWithEdit::ZySliderWithEdit(QWidget* parent)
    : QSlider(parent)
{
    connect(this, &QSlider::sliderMoved, this, &ZySliderWithEdit::sliderMoveSlot);
    installEventFilter(this);
}

// Null only unbinds. The old edit must be disconnected first, or finishing it would still run
// editTextFinished, which reads the new edit.
void ZySliderWithEdit::setBoundEdit(LineEditByLimit* edit)
{
    if (m_edit) {
        disconnect(this, &QSlider::valueChanged, this, &ZySliderWithEdit::valueChangedToEdit);
        disconnect(m_edit, &LineEditByLimit::editingFinishedEx, this, &ZySliderWithEdit::editTextFinished);
    }
    m_edit = edit;
    if (!edit)
        return;
    edit->setRange(minimum(), maximum());
    edit->setText(QString::number(value()));
    connect(this, &QSlider::valueChanged, this, &ZySliderWithEdit::valueChangedToEdit);
    connect(edit, &LineEditByLimit::editingFinishedEx, this, &ZySliderWithEdit::editTextFinished);
}

// Hides QSlider's setRange, which is not virtual: a call through a QSlider pointer leaves the
// edit's range as it was.
void ZySliderWithEdit::setRange(int min, int max)
{
    QSlider::setRange(min, max);
    if (m_edit)
        m_edit->setRange(min, max);
}

void ZySliderWithEdit::setSliderAndEditEnabled(bool enabled)
{
    setEnabled(enabled);
    if (m_edit)
        m_edit->setEnabled(enabled);
}

void ZySliderWithEdit::setSliderAndEditVisible(bool visible)
{
    setVisible(visible);
    if (m_edit)
        m_edit->setVisible(visible);
}

// The slider filters its own events, so a wheel turn is swallowed before QSlider handles it.
bool ZySliderWithEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Wheel)
        return true;
    return QSlider::eventFilter(watched, event);
}

void ZySliderWithEdit::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
}

void ZySliderWithEdit::mouseMoveEvent(QMouseEvent* event)
{
    QSlider::mouseMoveEvent(event);
}

void ZySliderWithEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isEnabled() && !m_dragged) {
        const int target = valueAt(event->pos());
        if (target != sliderPosition()) {
            setValue(target);
            // A release of the pressed handle reports itself below; report
            // the jump only when the base will not.
            if (!isSliderDown())
                emit sliderReleased();
        }
    }
    m_dragged = false;
    QSlider::mouseReleaseEvent(event);
}

// With a range of 0..100, a length of 200 and the default appearance, a click at 50 is 0.25 and
// gives 25 on a left-to-right horizontal slider, but 75 on a vertical one, whose fraction is
// turned round.
int ZySliderWithEdit::valueAt(const QPoint& point) const
{
    const bool horizontal = orientation() == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    if (length <= 0)
        return sliderPosition();
    double fraction = double(horizontal ? point.x() : point.y()) / length;
    // As QSlider draws it: a vertical slider has its minimum at the bottom.
    const bool upsideDown = horizontal ? invertedAppearance() != (layoutDirection() == Qt::RightToLeft)
                                       : !invertedAppearance();
    if (upsideDown)
        fraction = 1.0 - fraction;
    // The mouse can be released outside the slider, which puts the fraction below 0 or above 1.
    fraction = qBound(0.0, fraction, 1.0);
    return int(std::trunc(minimum() + fraction * (double(maximum()) - minimum())));
}

void ZySliderWithEdit::valueChangedToEdit(int nValue)
{
    if (!m_edit)
        return;
    const QString text = QString::number(nValue);
    if (m_edit->text() != text)
        m_edit->setText(text);
}

// In a range of 1..100, 250 becomes 100 and text that is no number becomes 1.
void ZySliderWithEdit::editTextFinished()
{
    if (!m_edit)
        return;
    bool ok = false;
    const int typed = m_edit->text().toInt(&ok);
    // Clamped into the range, the slider follows whatever the edit shows.
    const int target = ok ? qBound(minimum(), typed, maximum()) : minimum();
    const QString text = QString::number(target);
    if (m_edit->text() != text)
        m_edit->setText(text);
    if (target != value()) {
        setValue(target);
        emit sliderReleased();
    }
}

void ZySliderWithEdit::sliderMoveSlot(int)
{
    m_dragged = true;
}

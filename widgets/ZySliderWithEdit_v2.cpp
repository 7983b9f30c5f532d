/*
 * Passes changes between a slider and a line edit as they happen: slider signals write the edit,
 * and each textChanged moves the slider. m_followingEdit marks the second direction, so the
 * valueChanged it causes does not write back into the edit.
 */
#include "widgets/ZySliderWithEdit_v2.h"

#include "widgets/LineEditByLimit.h"

ZySliderWithEdit_v2::ZySliderWithEdit_v2(QWidget* parent)
    : QSlider(parent)
{
    connect(this, &QSlider::actionTriggered, this, &ZySliderWithEdit_v2::on_set_edit_text);
    connect(this, &QSlider::sliderReleased, this, &ZySliderWithEdit_v2::on_set_edit_text);
    connect(this, &QSlider::valueChanged, this, &ZySliderWithEdit_v2::on_set_edit_text);
}

void ZySliderWithEdit_v2::setBoundEdit(LineEditByLimit* edit)
{
    // Null is ignored and keeps the edit bound before.
    if (!edit)
        return;
    if (m_edit)
        disconnect(m_edit, &QLineEdit::textChanged, this, &ZySliderWithEdit_v2::on_set_slider_value);
    m_edit = edit;
    connect(edit, &QLineEdit::textChanged, this, &ZySliderWithEdit_v2::on_set_slider_value);
    edit->setRange(minimum(), maximum());
}

void ZySliderWithEdit_v2::setRange(int min, int max)
{
    QSlider::setRange(min, max);
    if (m_edit)
        m_edit->setRange(min, max);
}

// Hides QSlider's setValue, which is not virtual; a call through a QSlider pointer reaches the
// edit only through the slider's signals.
void ZySliderWithEdit_v2::setValue(int value)
{
    QSlider::setValue(value);
    if (m_edit)
        m_edit->setText(QString::number(value));
}

void ZySliderWithEdit_v2::setVisible(bool visible)
{
    QSlider::setVisible(visible);
    if (m_edit)
        m_edit->setVisible(visible);
}

void ZySliderWithEdit_v2::on_set_edit_text()
{
    if (!m_edit || m_followingEdit)
        return;
    const QString text = QString::number(value());
    if (m_edit->text() != text)
        m_edit->setText(text);
}

void ZySliderWithEdit_v2::on_set_slider_value()
{
    if (!m_edit)
        return;
    // The slider follows the edit; writing the number back would move the
    // caret under the user's hands and refuse an emptied edit.
    const int typed = m_edit->text().toInt();
    m_followingEdit = true;
    // The base's setValue, since this class's own writes the edit. With a range of 1..100, an
    // emptied edit reads as 0 and puts the slider at 1.
    QSlider::setValue(typed);
    m_followingEdit = false;
}

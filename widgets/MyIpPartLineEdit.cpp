/*
 * Moves typing along a chain of fields linked by m_next. A key is first checked for a move, and a
 * digit that overflows a full field is handed to the next field's own key handling. Each field
 * selects its text on focus, so the first digit typed there replaces the old octet.
 */
#include "widgets/MyIpPartLineEdit.h"

#include <QKeyEvent>

MyIpPartLineEdit::MyIpPartLineEdit(QWidget* parent)
    : LineEditByLimit(parent)
{
    setMaxLength(3);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setRange(0, 255);
    connect(this, &QLineEdit::textEdited, this, &MyIpPartLineEdit::text_edited);
}

void MyIpPartLineEdit::set_nexttab_edit(MyIpPartLineEdit* next)
{
    m_next = next;
}

void MyIpPartLineEdit::setEditRange(int min, int max)
{
    m_rangeMin = min;
    m_rangeMax = max;
    setRange(min, max);
}

void MyIpPartLineEdit::sendKeyPressEvent(QKeyEvent* event)
{
    keyPressEvent(event);
}

void MyIpPartLineEdit::keyPressEvent(QKeyEvent* event)
{
    // The full stop is consumed even without a next field, so it never reaches the text.
    if (event->key() == Qt::Key_Period) {
        if (m_next) {
            m_next->setFocus(Qt::OtherFocusReason);
            m_next->selectAll();
        }
        event->accept();
        return;
    }
    // With "192" here, a typed 1 replaces the next field's text. Selected text keeps the digit
    // here, since it makes room for it.
    if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9 && text().size() == 3 && !hasSelectedText()
        && m_next) {
        m_next->setFocus(Qt::OtherFocusReason);
        m_next->selectAll();
        m_next->sendKeyPressEvent(event);
    }
    // A full field takes nothing more, so this changes nothing after a move.
    LineEditByLimit::keyPressEvent(event);
}

void MyIpPartLineEdit::focusInEvent(QFocusEvent* event)
{
    selectAll();
    LineEditByLimit::focusInEvent(event);
}

void MyIpPartLineEdit::text_edited(QString)
{
    if (m_rangeMin == 0 || m_rangeMax == 0) {
        m_rangeMin = 0;
        m_rangeMax = 255;
    }
}

/*
 * Lays a push button over the right end of a date edit and turns its click into a mouse press on
 * the edit itself, which opens the calendar.
 */
#include "widgets/ZyDateEdit.h"

#include "foundation/IconHelper.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

ZyDateEdit::ZyDateEdit(QWidget* parent)
    : QDateEdit(parent)
{
    // Must come first: calendarWidget() returns null while the pop-up is off.
    setCalendarPopup(true);
    setFixedHeight(21);
    if (QCalendarWidget* calendar = calendarWidget()) {
        if (auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")))
            month->setMenu(nullptr);
    }
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("btn_indicate"));
    m_button->setFixedSize(22, 16);
    IconHelper::Instance()->SetIcon(m_button, QChar(0xF073), 10);
    connect(m_button, &QPushButton::clicked, this, &ZyDateEdit::btn_indicate_clicked);
}

// A press where the toolkit draws the drop-down arrow opens its pop-up.
void ZyDateEdit::btn_indicate_clicked()
{
    // The point is in the edit's own coordinates, next to its bottom right corner.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(width() - 3, height() - 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
}

void ZyDateEdit::resizeEvent(QResizeEvent* event)
{
    // In a 120-pixel edit the 22-pixel button goes to x = 98.
    m_button->move(width() - m_button->width(), 2);
    QDateEdit::resizeEvent(event);
}

/*
 * Joins a date edit to a pop-up calendar, so that a date can be typed or picked. A click on the
 * button refreshes the month's day mask, then places, fills and shows the pop-up; turning its
 * pages asks for a mask again, and a pick comes back through setDate(). Both children are made in
 * init(), which the constructor runs, so the other methods use them without a null check.
 */
#include "widgets/DateEdit.h"

#include "widgets/CalendarCtrl.h"
#include "widgets/CalendarWidget.h"

#include "foundation/IconHelper.h"

#include <QPushButton>

namespace DURID {

DateEdit::DateEdit(QWidget* parent)
    : QDateEdit(parent)
{
    init();
}

void DateEdit::init()
{
    setFixedHeight(21);
    m_popup = new CalendarWidget(this);
    m_popup->raise();
    m_popup->hide();
    // The pop-up offers only what the edit takes.
    m_popup->GetCalendar()->setDateRange(minimumDate(), maximumDate());

    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("btn_indicate"));
    m_button->setFixedSize(22, 26);
    m_button->setIconSize(QSize(20, 24));
    m_button->setStyleSheet(QStringLiteral("background-color:transparent;"));
    IconHelper::Instance()->SetIcon(m_button, QChar(0xF073), 10);

    connect(m_button, &QPushButton::clicked, this, &DateEdit::btn_indicate_clicked);
    connect(m_popup, &CalendarWidget::SignalSelectDateChanged, this, &DateEdit::OnDateSelected);
    connect(m_popup, &CalendarWidget::SignalFlipingCalendar, this, &DateEdit::OnCalendarPageChanged);
}

void DateEdit::SetDateValidator(const void* context, DateValidator fn)
{
    m_context = context;
    m_validator = std::move(fn);
    if (m_validator)
        m_popup->EnableDateMask(true);
}

void DateEdit::SetValidatorEnabled(bool enabled)
{
    // Only stored here: the pop-up shows the change from the next OnCalendarPageChanged() on, at a
    // page turn or an opening.
    m_validatorEnabled = enabled;
}

void DateEdit::SetValidateMask(unsigned mask)
{
    m_popup->ValidateMask(date().year(), date().month(), mask);
}

void DateEdit::SetSelectionMode(int mode)
{
    m_popup->SetSelectionMode(mode);
}

void DateEdit::setDateRange(const QDate& min, const QDate& max)
{
    // The pop-up gets its limits first: the base call may pull date() into the range and emit
    // dateChanged, and a slot then finds both in step.
    m_popup->GetCalendar()->setDateRange(min, max);
    QDateEdit::setDateRange(min, max);
}

void DateEdit::setMinimumDate(const QDate& min)
{
    m_popup->GetCalendar()->setMinimumDate(min);
    QDateEdit::setMinimumDate(min);
}

void DateEdit::setMaximumDate(const QDate& max)
{
    m_popup->GetCalendar()->setMaximumDate(max);
    QDateEdit::setMaximumDate(max);
}

void DateEdit::OnCalendarPageChanged(int year, int month)
{
    // Calling an empty std::function throws, hence the first test. A validator that marks days 1
    // and 3 returns 5 (binary 101).
    if (m_validator && m_validatorEnabled)
        m_popup->ValidateMask(year, month, m_validator(m_context, year, month));
    else
        m_popup->ValidateMask(year, month, 0xFFFFFFFFu);
}

void DateEdit::btn_indicate_clicked()
{
    if (m_popup->isVisible()) {
        m_popup->hide();
        return;
    }
    const QDate current = date();
    OnCalendarPageChanged(current.year(), current.month());
    // Low on its page the pop-up opens upwards.
    const QPoint anchor(width() + 13, y() >= 300 ? rect().top() - 200 : rect().bottom() - 50);
    // The anchor is in this edit's coordinates. At width 120 and height 21 it is (133, -200) from
    // y() = 300 on, else (133, -30).
    m_popup->move(mapToGlobal(anchor));
    m_popup->raise();
    CalendarCtrl* calendar = m_popup->GetCalendar();
    calendar->setSelectedDate(current);
    calendar->setCurrentPage(current.year(), current.month());
    m_popup->UpdateLabelInfo();
    m_popup->show();
}

void DateEdit::OnDateSelected(QDate d)
{
    setDate(d);
}

void DateEdit::resizeEvent(QResizeEvent* event)
{
    // No layout holds the button: 22 wide in an edit of 120, it goes to x = 98.
    m_button->move(width() - m_button->width(), 2);
    QDateEdit::resizeEvent(event);
}

void DateEdit::showEvent(QShowEvent* event)
{
    m_popup->hide();
    QDateEdit::showEvent(event);
}

} // namespace DURID

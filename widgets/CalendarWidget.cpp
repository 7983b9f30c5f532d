/*
 * Shows a calendar page by page and reports both the page shown and the day picked. The navigation
 * slots share one pattern: UpdateDateInfo(false) loads the year and month from the labels, the
 * slot steps them, and UpdateDateInfo(true) writes them back, turns the page and signals it. A
 * click takes the same way out and is then tested against the day mask. The client has to set that
 * mask while the page signal is being handled, because the test follows at once.
 */
#include "widgets/CalendarWidget.h"

#include "widgets/CalendarCtrl.h"

#include "foundation/IconHelper.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace DURID {

namespace {

QPushButton* navigationButton(const char* name, ushort glyph, QWidget* bar)
{
    auto* button = new QPushButton(bar);
    const QString objectName = QLatin1String(name);
    button->setObjectName(objectName);
    // The object name in the selector keeps the rule to this one button.
    button->setStyleSheet(QStringLiteral("QPushButton#%1{background-color:#333333;border:none;}").arg(objectName));
    IconHelper::Instance()->SetIcon(button, QChar(glyph), 10);
    return button;
}

QLabel* navigationLabel(const char* name, QWidget* bar)
{
    auto* label = new QLabel(bar);
    const QString objectName = QLatin1String(name);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel#%1{background-color:#333333;}").arg(objectName));
    return label;
}

// A page as one number, so pages compare in calendar order.
int pageOf(int year, int month)
{
    // December 2023 gives 24276 + 11 = 24287 and January 2024 gives 24288, so neighbouring pages
    // differ by one across the year end too.
    return year * 12 + (month - 1);
}

int pageOf(const QDate& date)
{
    return pageOf(date.year(), date.month());
}

} // namespace

CalendarWidget::CalendarWidget(QWidget* parent)
    : FramelessForm(parent, Qt::WindowCloseButtonHint)
{
    SetResizable(false);
    SetMovementMode(WindowMoveNone);
    SetTitleDisable(true);
    setFixedSize(348, 300);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);

    auto* main = new QWidget(this);
    auto* layout = new QVBoxLayout(main);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(main);
    bar->setObjectName(QStringLiteral("navigationBar"));
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setStyleSheet(QStringLiteral("QWidget#navigationBar{background-color:#333333;}"));
    m_calendar = new CalendarCtrl(main);
    layout->addWidget(bar);
    layout->addWidget(m_calendar);

    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    QPushButton* monthLeft = navigationButton("monthLeft", 0xF060, bar);
    m_monthLabel = navigationLabel("monthLabel", bar);
    QPushButton* monthRight = navigationButton("monthRight", 0xF061, bar);
    QPushButton* yearLeft = navigationButton("yearLeft", 0xF060, bar);
    m_yearLabel = navigationLabel("yearLabel", bar);
    QPushButton* yearRight = navigationButton("yearRight", 0xF061, bar);
    for (QWidget* widget : std::initializer_list<QWidget*>{monthLeft, m_monthLabel, monthRight, yearLeft, m_yearLabel,
                                                           yearRight})
        barLayout->addWidget(widget);
    SetMainWidget(main);

    // Fills the labels only; m_year, m_month and m_day stay 0 until a navigation, a click or
    // UpdateLabelInfo(), and until then IsValidateSelectedDate() is false because QDate(0, 0, 0)
    // is invalid.
    const QDate selected = m_calendar->selectedDate();
    m_yearLabel->setText(QString::number(selected.year()));
    m_monthLabel->setText(QString::number(selected.month()));

    connect(yearLeft, &QPushButton::clicked, this, &CalendarWidget::NavLastYear);
    connect(yearRight, &QPushButton::clicked, this, &CalendarWidget::NavNextYear);
    connect(monthLeft, &QPushButton::clicked, this, &CalendarWidget::NavLastMonth);
    connect(monthRight, &QPushButton::clicked, this, &CalendarWidget::NavNextMonth);
    connect(m_calendar, &QCalendarWidget::clicked, this, &CalendarWidget::OnCalendarClicked);

    // Clicks reach the grid's viewport; the selection is taken before the
    // grid moves it.
    if (auto* view = m_calendar->findChild<QAbstractItemView*>()) {
        m_calendarViewport = view->viewport();
        m_calendarViewport->installEventFilter(this);
    }
    SetTitleHightlighted(false);
}

CalendarCtrl* CalendarWidget::GetCalendar() const
{
    return m_calendar;
}

void CalendarWidget::EnableDateMask(bool enable)
{
    m_calendar->EnableMask(enable);
}

void CalendarWidget::ValidateMask(int year, int month, unsigned mask)
{
    // The mask goes last, since the repaint it asks for reads the year and month.
    m_calendar->SetMaskYear(unsigned(year));
    m_calendar->SetMaskMonth(unsigned(month));
    m_calendar->SetMask(mask);
}

void CalendarWidget::SetSelectionMode(int mode)
{
    m_selectionMode = mode;
}

int CalendarWidget::SelectionMode() const
{
    return m_selectionMode;
}

bool CalendarWidget::IsValidateSelectedDate() const
{
    // After a navigation the day comes from the selection but year and month from the page, so the
    // three may not form a date: day 31 on a February page is invalid and counts as unmarked.
    return m_calendar->IsMarked(QDate(m_year, m_month, m_day));
}

void CalendarWidget::UpdateLabelInfo()
{
    // Sends no page signal, unlike UpdateDateInfo(true).
    const QDate selected = m_calendar->selectedDate();
    m_year = selected.year();
    m_month = selected.month();
    m_day = selected.day();
    m_yearLabel->setText(QString::number(m_year));
    m_monthLabel->setText(QString::number(m_month));
}

void CalendarWidget::UpdateDateInfo(bool write)
{
    if (!write) {
        // The labels hold the page, which may differ from the month of the selected date.
        m_year = m_yearLabel->text().toInt();
        m_month = m_monthLabel->text().toInt();
        m_day = m_calendar->selectedDate().day();
        return;
    }
    m_yearLabel->setText(QStringLiteral("%1").arg(m_year));
    m_monthLabel->setText(QStringLiteral("%1").arg(m_month));
    m_calendar->setCurrentPage(m_year, m_month);
    emit SignalFlipingCalendar(m_year, m_month);
}

void CalendarWidget::NavLastMonth()
{
    UpdateDateInfo(false);
    // Before the first page of the range the page stays.
    if (pageOf(m_year, m_month) > pageOf(m_calendar->minimumDate())) {
        // January 2024 steps to month 0, which becomes December 2023.
        if (--m_month < 1) {
            m_month = 12;
            --m_year;
        }
    }
    // Runs at the edge of the range too, so the client gets the page signal again even when the
    // page did not move.
    UpdateDateInfo(true);
}

void CalendarWidget::NavNextMonth()
{
    UpdateDateInfo(false);
    if (pageOf(m_year, m_month) < pageOf(m_calendar->maximumDate())) {
        if (++m_month > 12) {
            m_month = 1;
            ++m_year;
        }
    }
    UpdateDateInfo(true);
}

void CalendarWidget::NavLastYear()
{
    UpdateDateInfo(false);
    const QDate minimum = m_calendar->minimumDate();
    // In the first year nothing moves. With a minimum in May 2020, March 2021 steps to March 2020,
    // which lies before it, so May 2020 is shown.
    if (m_year > minimum.year()) {
        --m_year;
        // A year back from a month before the range's first lands on it.
        if (pageOf(m_year, m_month) < pageOf(minimum))
            m_month = minimum.month();
    }
    UpdateDateInfo(true);
}

void CalendarWidget::NavNextYear()
{
    UpdateDateInfo(false);
    const QDate maximum = m_calendar->maximumDate();
    if (m_year < maximum.year()) {
        ++m_year;
        // With a maximum in April 2025, September 2024 would become September 2025 and is set back
        // to April.
        if (pageOf(m_year, m_month) > pageOf(maximum))
            m_month = maximum.month();
    }
    UpdateDateInfo(true);
}

void CalendarWidget::OnCalendarClicked()
{
    const QDate date = m_calendar->selectedDate();
    m_year = date.year();
    m_month = date.month();
    m_day = date.day();
    // A day of the month before or after is judged by that month's mask,
    // which the client sets in answer to the page signal.
    UpdateDateInfo(true);
    // If the page signal goes unanswered, the mask still belongs to another month and a day
    // outside that month is refused.
    if (m_calendar->IsMaskEnabled() && m_selectionMode != 0 && !m_calendar->IsMarked(date)) {
        // Refused: the selection goes back, the page stays where it was turned.
        if (m_selectedBeforePress.isValid() && m_selectedBeforePress != date) {
            // setSelectedDate() turns to the restored date's month, so the page is set again after
            // it. With 15 March selected and an unmarked 2 April clicked, the selection returns to
            // 15 March while April stays on view.
            m_calendar->setSelectedDate(m_selectedBeforePress);
            m_calendar->setCurrentPage(m_year, m_month);
        }
        return;
    }
    emit SignalSelectDateChanged(date);
}

void CalendarWidget::leaveEvent(QEvent* event)
{
    FramelessForm::leaveEvent(event);
    hide();
}

bool CalendarWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The press is only noted here; the base class decides whether it goes on to the grid.
    if (watched == m_calendarViewport && event->type() == QEvent::MouseButtonPress)
        m_selectedBeforePress = m_calendar->selectedDate();
    return FramelessForm::eventFilter(watched, event);
}

} // namespace DURID

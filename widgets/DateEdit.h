// A date edit with a calendar button at its right end that toggles a
// CalendarWidget pop-up. The days marked in each month shown come from a
// validator the client installs (typically the days its server holds
// recordings for); with a selection mode other than 0 only those can be
// picked. Picking a day sets the date and leaves the pop-up open.
#pragma once

#include "foundation/BrennixExport.h"

#include <QDateEdit>

#include <functional>

class QPushButton;

namespace DURID {

class CalendarWidget;

class BRENNIX_EXPORT DateEdit : public QDateEdit
{
    Q_OBJECT
public:
    // The day mask of (year, month): bit d - 1 for day d.
    using DateValidator = std::function<unsigned(const void* context, int year, int month)>;

    explicit DateEdit(QWidget* parent = nullptr);

    // A validator turns the pop-up's markers on; it is asked only while
    // SetValidatorEnabled(true), else every day counts as marked.
    void SetDateValidator(const void* context, DateValidator fn);
    void SetValidatorEnabled(bool enabled);
    // The mask of the month of date().
    void SetValidateMask(unsigned mask);
    void SetSelectionMode(int mode);

    // The range of the edit and of its pop-up. These hide QDateTimeEdit's
    // functions of the same name: called through a base pointer they leave
    // the pop-up's range as it was.
    void setDateRange(const QDate& min, const QDate& max);
    void setMinimumDate(const QDate& min);
    void setMaximumDate(const QDate& max);

public slots:
    void OnCalendarPageChanged(int year, int month);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void btn_indicate_clicked();
    void OnDateSelected(QDate d);

private:
    void init();

    CalendarWidget* m_popup = nullptr;
    QPushButton* m_button = nullptr;
    bool m_validatorEnabled = false;
    DateValidator m_validator;
    const void* m_context = nullptr;
};

} // namespace DURID

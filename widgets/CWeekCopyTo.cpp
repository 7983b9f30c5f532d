/*
 * Turns seven day boxes into a bit mask of target days. The select-all box and the day boxes drive
 * each other: a click on it sets all seven, and a change in one of them recomputes it. The source
 * day must be set before ShowUI(), which resets the boxes from it; the mask then stays 0 until the
 * confirm gathers it.
 */
#include "widgets/CWeekCopyTo.h"

#include "widgets/ui_CWeekCopyTo.h"

#include "foundation/VADEvuzore.h"

#include <QCoreApplication>

namespace {

constexpr unsigned DayCount = 7;

} // namespace

CWeekCopyTo::CWeekCopyTo(QWidget* parent)
    : FrameLessDialog(parent, Qt::WindowCloseButtonHint)
    , m_ui(new Ui::m_weekcopyto)
{
    auto* form = new QWidget(this);
    m_ui->setupUi(form);
    SetMainWidget(form);
    SetDefaultButton(3);
    initUI();
    // clicked comes from the user, toggled also from setChecked(): followDayBoxes() can therefore
    // set the select-all box without starting onSelectAll().
    connect(m_ui->m_checkBoxSelAll, &QCheckBox::clicked, this, &CWeekCopyTo::onSelectAll);
    for (unsigned day = 0; day < DayCount; ++day)
        connect(dayBox(day), &QCheckBox::toggled, this, &CWeekCopyTo::followDayBoxes);
    SetCascadingStyle(VADEvuzore::GetAppStylebyQssFile(QStringLiteral("recordschedule")));
    SetTitle(QCoreApplication::translate("QObject", "K0640_CopyTo"));
}

CWeekCopyTo::~CWeekCopyTo()
{
    delete m_ui;
}

QCheckBox* CWeekCopyTo::dayBox(unsigned day) const
{
    switch (day) {
    case 0: return m_ui->m_checkBoxSun;
    case 1: return m_ui->m_checkBoxMon;
    case 2: return m_ui->m_checkBoxTue;
    case 3: return m_ui->m_checkBoxWed;
    case 4: return m_ui->m_checkBoxThu;
    case 5: return m_ui->m_checkBoxFri;
    case 6: return m_ui->m_checkBoxSat;
    // The loops use the result unchecked, so DayCount must not exceed the cases here.
    default: return nullptr;
    }
}

void CWeekCopyTo::initUI()
{
    static const char* const keys[DayCount] = {"K3748_Sunday",   "K3749_Monday", "K3750_Tuesday",
                                               "K3751_Wednesday", "K3752_Thursday", "K3753_Friday",
                                               "K3754_Saturday"};
    m_ui->m_checkBoxSelAll->setChecked(false);
    m_ui->m_checkBoxSelAll->setText(QCoreApplication::translate("QObject", "K3758_DrawAll"));
    for (unsigned day = 0; day < DayCount; ++day) {
        auto* box = static_cast<AutoCheckBox*>(dayBox(day));
        box->setChecked(false);
        box->setText(QCoreApplication::translate("QObject", keys[day]));
    }
}

void CWeekCopyTo::SetWeekSelection(unsigned day)
{
    m_sourceDay = day;
}

void CWeekCopyTo::ShowUI()
{
    // A dialog used again for another day starts over, so the last source day
    // is not copied to by accident.
    for (unsigned day = 0; day < DayCount; ++day)
        dayBox(day)->setChecked(day == m_sourceDay);
    m_copyMask = 0;
}

unsigned CWeekCopyTo::GetWeekCopyto() const
{
    return m_copyMask;
}

void CWeekCopyTo::onSelectAll()
{
    // Read once before the loop: the first box set can run followDayBoxes(), which clears the
    // select-all box while later days are still unchecked.
    const bool all = m_ui->m_checkBoxSelAll->isChecked();
    for (unsigned day = 0; day < DayCount; ++day)
        dayBox(day)->setChecked(all);
}

void CWeekCopyTo::followDayBoxes()
{
    bool all = true;
    for (unsigned day = 0; day < DayCount; ++day)
        all = all && dayBox(day)->isChecked();
    m_ui->m_checkBoxSelAll->setChecked(all);
}

void CWeekCopyTo::onSave()
{
    m_copyMask = 0;
    for (unsigned day = 0; day < DayCount; ++day) {
        // The source day's box may be checked but gets no bit: source 1 with boxes 1, 3 and 5
        // checked gives 8 + 32 = 40.
        if (day != m_sourceDay && dayBox(day)->isChecked())
            m_copyMask |= 1u << day;
    }
}

void CWeekCopyTo::OnConfirm()
{
    // The mask is built before accept() so that it is ready when exec() returns.
    onSave();
    accept();
}

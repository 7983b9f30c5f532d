/*
 * Turns second counts into the two time edits and, on a click of the close button, sends the
 * edited times out by signal before the window closes. The end of the day, 86400, has no QTime of
 * its own, so it is shown one minute early.
 */
#include "widgets/CTimeSettingWidget.h"

#include "widgets/ui_CTimeSettingWidget.h"

namespace {

QTime timeOfDay(unsigned seconds)
{
    const unsigned hours = seconds / 3600;
    if (hours >= 24)
        return QTime(23, 59);
    // Leftover seconds are dropped: 5430 gives hour 1 and 1830 / 60 = 30, so 01:30.
    return QTime(int(hours), int(seconds % 3600 / 60));
}

} // namespace

CTimeSettingWidget::CTimeSettingWidget(QWidget* parent)
    : FrameLessDialog(parent, Qt::WindowCloseButtonHint)
    , m_ui(new Ui::m_timeSettingWidget)
{
    auto* form = new QWidget(this);
    m_ui->setupUi(form);
    SetMainWidget(form);
    // It follows a dragged segment; dimming the page under it at each step
    // would hide what is being edited.
    EnableMaskMainWidget(false);
    connect(m_ui->m_pushButtonClose, &QPushButton::clicked, this, &CTimeSettingWidget::timeClose);
}

CTimeSettingWidget::~CTimeSettingWidget()
{
    delete m_ui;
}

void CTimeSettingWidget::setTime(const unsigned& startSeconds, const unsigned& endSeconds)
{
    m_start = timeOfDay(startSeconds);
    m_end = timeOfDay(endSeconds);
    m_ui->m_timeEditS->setTime(m_start);
    m_ui->m_timeEditE->setTime(m_end);
}

void CTimeSettingWidget::timeClose()
{
    emit setTime(m_ui->m_timeEditS->time(), m_ui->m_timeEditE->time());
    OnClose();
}

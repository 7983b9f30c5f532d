// The time pop-up of the schedule day editor: the start and end of one
// segment as hours and minutes, confirmed with its button. The editor owns it
// and shows it under the segment being edited.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FrameLessDialog.h"

#include <QTime>

namespace Ui {
class m_timeSettingWidget;
}

class BRENNIX_EXPORT CTimeSettingWidget : public DURID::FrameLessDialog
{
    Q_OBJECT
public:
    explicit CTimeSettingWidget(QWidget* parent = nullptr);
    ~CTimeSettingWidget() override;

    // Seconds of the day; 24 hours or more show as 23:59.
    void setTime(const unsigned& startSeconds, const unsigned& endSeconds);

signals:
    // The two times as confirmed, then the pop-up closes.
    void setTime(QTime s, QTime e);

private slots:
    void timeClose();

private:
    Ui::m_timeSettingWidget* m_ui;
    QTime m_start;
    QTime m_end;
};

// The recording-schedule day editor: one day as 1440 one-minute cells. The
// user paints minutes on (or, in erase mode, off) by dragging, drags a
// painted segment along the day, and types exact times into a small pop-up.
// The client loads a day with SetTimeColorList per segment and Draw(), and
// writes it back into a schedule record with GetSchTimeList.
//
// Mouse editing works only while the record flag is set (SetTimeRecord), the
// type is not 1 and the editor is not locked.
#pragma once

#include "foundation/BrennixExport.h"

#include <QColor>
#include <QPoint>
#include <QTime>
#include <QWidget>

#include <array>

class CTimeSettingWidget;
class IVMSDataSCH;

class BRENNIX_EXPORT CTimeLineWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor scalecolor READ GetScaleColor WRITE SetScaleColor)
    Q_PROPERTY(QColor textcolor READ GetTextColor WRITE SetTextColor)
    Q_PROPERTY(QColor bgcolor READ GetBgColor WRITE SetBgColor)
public:
    static constexpr int MinutesPerDay = 1440;

    explicit CTimeLineWidget(QWidget* parent = nullptr, QColor color = QColor(QStringLiteral("#8ed463")));
    ~CTimeLineWidget() override;

    // Type 1 turns mouse editing and the cursors off but lets DrawAll work.
    void SetType(int type);
    void SetTimeRecord(bool record);
    // While locked nothing writes to the day and the mouse does nothing.
    void SetLock(bool lock);
    void SetShowScale(bool show);
    // Picks the enabled or disabled colours, and repaints.
    void SetEnable(bool enable);

    // Colours are stored only; call Draw() to see them.
    void SetColor(QColor color);
    void SetDisableColor(QColor color);
    void SetBgColor(QColor color);
    void SetScaleColor(QColor color);
    void SetTextColor(QColor color);
    QColor GetBgColor() const { return m_bgColor; }
    QColor GetScaleColor() const { return m_scaleColor; }
    QColor GetTextColor() const { return m_textColor; }

    void Draw();
    // Re-applies the cursor of the current mode.
    void InitUI();
    void SetErase(bool erase);
    void SetMouse();
    void HideTimeSettingWidget();
    // Fills the whole day (while the record flag is set or the type is 1).
    void DrawAll(bool value);
    // Sets the minutes from min(a, b) to max(a, b), both included; nothing for
    // a bound of 1440 or more or while locked. Does not repaint.
    void SetTimeColorList(unsigned a, unsigned b, bool value);
    // Replaces the day's segments in sch with this day, minute for minute, as
    // (start, duration) in seconds in ascending order. Returns 0.
    int GetSchTimeList(unsigned day, IVMSDataSCH& sch);

signals:
    // true when a press lands on a drawn minute, false at the end of a drag.
    void TimeSelect(bool start);

public slots:
    void OnTimeSelect(bool start);
    // Replaces the segment the pop-up showed with s..e (in either order).
    void OnTimeSetting(QTime s, QTime e);

protected:
    void EditTimeColorList(unsigned a, unsigned b);
    // False when a or b is 1440 or more; else puts them in ascending order.
    bool GetStartEnd(unsigned& a, unsigned& b);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool mouseEditing() const;
    int GetPosition(const QPoint& point) const;
    QPoint GetPos2GlobalPos(int minute) const;
    static int GetMinutes(const QTime& time);
    // Whether minute m is drawn (false outside the day).
    bool IsDrawed(int m) const;
    int GetSelectTimeStartPos(int m) const;
    int GetSelectTimeEndPos(int m) const;
    void GetTimeSE(const QPoint& point, int& start, int& end) const;
    void MoveTime();
    void OnTimeSettingWidget();
    QColor GetDrawColor(bool drawn) const;
    void writeRange(int a, int b, unsigned char value);

    int m_type = 0;
    std::array<unsigned char, MinutesPerDay> m_minutes{};
    QColor m_drawColor;
    QColor m_disabledDrawColor{225, 243, 214};
    QColor m_textColor{QStringLiteral("#15161a")};
    QColor m_scaleColor{QStringLiteral("#15161a")};
    QColor m_bgColor{93, 100, 109};
    QColor m_disabledBgColor{94, 95, 98};
    QColor m_disabledScaleColor;
    bool m_showScale = true;
    bool m_erase = false;
    bool m_locked = false;
    bool m_enabled = true;
    CTimeSettingWidget* m_timeSetting = nullptr;

    QPoint m_pressPoint;
    QPoint m_releasePoint;
    QPoint m_anchorPoint;
    QPoint m_currentPoint;
    unsigned char m_drawValue = 1;
    bool m_pressed = false;
    bool m_moving = false;
    // The dragged segment and how far it may go: its bounds follow each step,
    // its limits are fixed at the press one free minute short of the
    // neighbouring segments, so a drag never merges into or erases them.
    int m_pressMinute = 0;
    int m_segmentStart = 0;
    int m_segmentEnd = 0;
    int m_pressStart = 0;
    int m_lowLimit = 0;
    int m_highLimit = MinutesPerDay - 1;
    unsigned m_selectedStart = 0;
    unsigned m_selectedEnd = 0;
    bool m_record = false;
};

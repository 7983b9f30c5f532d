/*
 * Edits one day held as an array of minute flags, which painting, hit testing and export all read.
 * In edit mode a press on a drawn minute starts a segment drag and emits TimeSelect, whose own
 * slot opens the pop-up; other accepted presses start a stroke that sets or clears minutes. Drags
 * write through writeRange directly, while strokes and pop-up confirmations go through
 * SetTimeColorList, which checks the lock and the bounds. The pop-up's setTime signal leads to
 * OnTimeSetting, which replaces the range remembered in m_selectedStart and m_selectedEnd.
 */
#include "widgets/CTimeLineWidget.h"

#include "widgets/CTimeSettingWidget.h"
#include "widgets/TimeLineRuns_p.h"

#include "sdk/deruvi/ZyPrintf.h"
#include "sdk/dodazid/IVMSDataSCH.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int Minutes = CTimeLineWidget::MinutesPerDay;

// The hot spot is the middle of the image; an image that cannot be loaded gives the arrow cursor.
QCursor cursorFrom(const QString& path)
{
    const QPixmap pixmap(path);
    if (pixmap.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
}

} // namespace

CTimeLineWidget::CTimeLineWidget(QWidget* parent, QColor color)
    : QWidget(parent)
    , m_drawColor(color)
{
    m_timeSetting = new CTimeSettingWidget(this);
    connect(this, &CTimeLineWidget::TimeSelect, this, &CTimeLineWidget::OnTimeSelect);
    connect(m_timeSetting, QOverload<QTime, QTime>::of(&CTimeSettingWidget::setTime), this,
            &CTimeLineWidget::OnTimeSetting);
}

CTimeLineWidget::~CTimeLineWidget()
{
    // Deleting a child also takes it out of its parent's list, so QWidget's destructor does not
    // delete it again.
    delete m_timeSetting;
}

void CTimeLineWidget::SetType(int type)
{
    m_type = type;
}

void CTimeLineWidget::SetTimeRecord(bool record)
{
    m_record = record;
}

void CTimeLineWidget::SetLock(bool lock)
{
    m_locked = lock;
}

void CTimeLineWidget::SetShowScale(bool show)
{
    m_showScale = show;
}

void CTimeLineWidget::SetEnable(bool enable)
{
    m_enabled = enable;
    update();
}

void CTimeLineWidget::SetColor(QColor color)
{
    m_drawColor = color;
}

void CTimeLineWidget::SetDisableColor(QColor color)
{
    m_disabledDrawColor = color;
}

void CTimeLineWidget::SetBgColor(QColor color)
{
    m_bgColor = color;
}

void CTimeLineWidget::SetScaleColor(QColor color)
{
    m_scaleColor = color;
}

void CTimeLineWidget::SetTextColor(QColor color)
{
    m_textColor = color;
}

void CTimeLineWidget::Draw()
{
    update();
}

void CTimeLineWidget::InitUI()
{
    // Passing the current value changes no mode but runs on into SetMouse.
    SetErase(m_erase);
}

void CTimeLineWidget::SetErase(bool erase)
{
    // The mode itself is left alone here too, so the record flag must be set before an erase
    // request can take effect.
    if (m_type == 1 || !m_record)
        return;
    m_erase = erase;
    SetMouse();
}

void CTimeLineWidget::SetMouse()
{
    if (m_type == 1 || !m_record)
        return;
    setCursor(cursorFrom(m_erase ? QStringLiteral(":res/vmsrecord/image/schedule/erase.png")
                                 : QStringLiteral(":res/vmsrecord/image/schedule/edit.png")));
}

void CTimeLineWidget::HideTimeSettingWidget()
{
    m_timeSetting->hide();
}

void CTimeLineWidget::DrawAll(bool value)
{
    if (m_locked || !(m_record || m_type == 1))
        return;
    m_minutes.fill(value ? 1 : 0);
    update();
}

void CTimeLineWidget::SetTimeColorList(unsigned a, unsigned b, bool value)
{
    // The record flag and the type are not checked, so a client can load a day that the mouse may
    // not edit.
    if (m_locked || a >= unsigned(Minutes) || b >= unsigned(Minutes))
        return;
    writeRange(int(a), int(b), value ? 1 : 0);
}

void CTimeLineWidget::EditTimeColorList(unsigned a, unsigned b)
{
    SetTimeColorList(a, b, true);
}

bool CTimeLineWidget::GetStartEnd(unsigned& a, unsigned& b)
{
    if (a >= unsigned(Minutes) || b >= unsigned(Minutes))
        return false;
    if (a > b)
        std::swap(a, b);
    return true;
}

void CTimeLineWidget::writeRange(int a, int b, unsigned char value)
{
    const int from = qMin(a, b);
    const int to = qMax(a, b);
    // The + 1 makes the last minute part of the range, so a equal to b writes one minute.
    std::fill(m_minutes.begin() + from, m_minutes.begin() + to + 1, value);
}

int CTimeLineWidget::GetSchTimeList(unsigned day, IVMSDataSCH& sch)
{
    // The record merges what it is given with what it holds: the day is
    // emptied first, so minutes erased here do not come back.
    sch.ClearDay(day);
    // start holds the first second of the open run, or -1 between runs. With minutes 60 to 119
    // drawn, it becomes 3600 and the run is closed at m = 120 with a duration of 3600.
    int start = -1;
    for (int m = 0; m < Minutes; ++m) {
        const int t = m * 60;
        if (IsDrawed(m)) {
            if (start < 0)
                start = t;
        } else if (start >= 0) {
            sch.Add(day, unsigned(start), unsigned(t - start));
            start = -1;
        }
    }
    // A run that reaches midnight meets no undrawn minute to close it: 1380 to 1439 is added here
    // as 82800 with a duration of 3600.
    if (start >= 0)
        sch.Add(day, unsigned(start), unsigned(Minutes * 60 - start));
    return 0;
}

bool CTimeLineWidget::IsDrawed(int m) const
{
    return m >= 0 && m < Minutes && m_minutes[size_t(m)] == 1;
}

bool CTimeLineWidget::mouseEditing() const
{
    return !m_locked && m_type != 1 && m_record;
}

// Painting and hit testing share the widget's width: a point gives the minute
// painted at its pixel (minute m covers the pixels w * m / 1440 up to
// w * (m + 1) / 1440), so what the user points at is what changes, at any
// width. The left edge always reaches minute 0.
int CTimeLineWidget::GetPosition(const QPoint& point) const
{
    const qint64 w = width();
    if (point.x() < 1 || w <= 0)
        return 0;
    if (point.x() >= w)
        return Minutes - 1;
    // Rounds up, then steps back one, to get the last minute that starts at or before this pixel.
    // At width 720, x = 10 gives 16559 / 720 - 1 = 21, and minute 21 is painted from pixel 10.
    // Pixel 0 would give 1 there, which is why the left edge is handled above.
    const qint64 m = ((point.x() + 1) * qint64(Minutes) + w - 1) / w - 1;
    return int(qMin<qint64>(m, Minutes - 1));
}

QPoint CTimeLineWidget::GetPos2GlobalPos(int minute) const
{
    return mapToGlobal(QPoint(int(qint64(width()) * minute / Minutes), rect().bottom()));
}

int CTimeLineWidget::GetMinutes(const QTime& time)
{
    // Seconds are dropped: 08:30:59 gives 510.
    return time.hour() * 60 + time.minute();
}

int CTimeLineWidget::GetSelectTimeStartPos(int m) const
{
    if (m >= Minutes)
        return m + 1;
    // Walks left to the first undrawn minute: with 60 to 90 drawn, m = 75 stops at 59 and gives
    // 60. An undrawn m gives m + 1, and GetSelectTimeEndPos gives m - 1, so callers check IsDrawed
    // first.
    int i = m;
    while (i >= 0 && IsDrawed(i))
        --i;
    if (i >= 0)
        return i + 1;
    return IsDrawed(0) ? 0 : 1;
}

int CTimeLineWidget::GetSelectTimeEndPos(int m) const
{
    int i = m;
    while (i < Minutes && IsDrawed(i))
        ++i;
    return i < Minutes ? i - 1 : Minutes - 1;
}

void CTimeLineWidget::GetTimeSE(const QPoint& point, int& start, int& end) const
{
    const int m = GetPosition(point);
    start = GetSelectTimeStartPos(m);
    end = GetSelectTimeEndPos(m);
}

void CTimeLineWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (!mouseEditing() || event->button() != Qt::LeftButton)
        return;
    HideTimeSettingWidget();
    m_pressed = true;
    m_pressPoint = event->pos();
    m_anchorPoint = event->pos();
    // Fixed for the whole stroke, so a mode change during the drag does not alter what it writes.
    m_drawValue = m_erase ? 0 : 1;
    m_moving = false;
    const int m = GetPosition(event->pos());
    // In erase mode a press on a drawn minute starts an erasing stroke instead of a move.
    if (!m_erase && IsDrawed(m)) {
        m_moving = true;
        m_pressMinute = m;
        GetTimeSE(event->pos(), m_segmentStart, m_segmentEnd);
        m_pressStart = m_segmentStart;
        // The minute just before the segment is known to be free, so the search starts two back.
        // With the segment at 60 to 90 and a neighbour ending at 50, the limit is 52 and minute 51
        // stays free.
        m_lowLimit = 0;
        for (int i = m_segmentStart - 2; i >= 0; --i) {
            if (IsDrawed(i)) {
                m_lowLimit = i + 2;
                break;
            }
        }
        // The mirror case: a neighbour starting at 120 gives 118, the last minute the segment's
        // end may take.
        m_highLimit = Minutes - 1;
        for (int i = m_segmentEnd + 2; i < Minutes; ++i) {
            if (IsDrawed(i)) {
                m_highLimit = i - 2;
                break;
            }
        }
        // The connected slot runs inside this emit and reads m_moving and the segment bounds, so
        // they must be set by now.
        emit TimeSelect(true);
    }
    event->accept();
}

void CTimeLineWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (!mouseEditing() || !m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    m_currentPoint = event->pos();
    if (m_moving) {
        MoveTime();
        m_anchorPoint = m_currentPoint;
    } else {
        // Each step writes the whole range from the press point. Going out to minute 200 and back
        // to 150 leaves the minutes up to 200 written.
        SetTimeColorList(unsigned(GetPosition(m_pressPoint)), unsigned(GetPosition(m_currentPoint)),
                         m_drawValue != 0);
        update();
    }
    event->accept();
}

void CTimeLineWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // m_pressed is cleared before the editing check, so a lock set during a drag does not leave
    // the press pending.
    const bool pressed = m_pressed;
    m_pressed = false;
    if (!mouseEditing() || !pressed)
        return;
    if (m_moving) {
        m_moving = false;
        emit TimeSelect(false);
    } else {
        // Writing again on release lets a plain click, which has no move event, set its single
        // minute.
        m_releasePoint = event->pos();
        SetTimeColorList(unsigned(GetPosition(m_pressPoint)), unsigned(GetPosition(m_releasePoint)),
                         m_drawValue != 0);
        update();
    }
    event->accept();
}

void CTimeLineWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
}

// The segment keeps its offset to the pointer from the press and its length,
// and stays within the limits taken at the press: at the ends of the day and
// one free minute short of its neighbours.
void CTimeLineWidget::MoveTime()
{
    const int length = m_segmentEnd - m_segmentStart;
    // Measured from the press, not from the last step, so time spent against a limit adds no
    // drift. A segment at 60 to 90 pressed at 75 and dragged to 100 wants to start at 85.
    const int wanted = m_pressStart + GetPosition(m_currentPoint) - m_pressMinute;
    // length is end minus start, so the upper bound keeps the end within m_highLimit: a limit of
    // 110 and a length of 30 allow a start up to 80.
    const int start = qBound(m_lowLimit, wanted, m_highLimit - length);
    if (start == m_segmentStart)
        return;
    // The old range is cleared first because the two can overlap: going from 60..90 to 70..100 in
    // the other order would wipe 70 to 90.
    writeRange(m_segmentStart, m_segmentEnd, 0);
    writeRange(start, start + length, 1);
    m_segmentStart = start;
    m_segmentEnd = start + length;
    update();
    OnTimeSettingWidget();
}

void CTimeLineWidget::OnTimeSelect(bool start)
{
    // The end of a drag only restores the mode's cursor; the pop-up stays open for typing exact
    // times.
    if (start)
        OnTimeSettingWidget();
    else
        SetMouse();
}

void CTimeLineWidget::OnTimeSettingWidget()
{
    setCursor(Qt::PointingHandCursor);
    m_timeSetting->show();
    const int m = GetPosition(m_anchorPoint);
    // Outside a drag the range is the drawn segment under the anchor point, or that single minute
    // when it is undrawn.
    int start = m;
    int end = m;
    if (m_moving) {
        start = m_segmentStart;
        end = m_segmentEnd;
    } else if (IsDrawed(m)) {
        GetTimeSE(m_anchorPoint, start, end);
    }
    // Remembered so that OnTimeSetting knows which minutes to clear when times are confirmed.
    m_selectedStart = unsigned(start);
    m_selectedEnd = unsigned(end);
    QPoint place = GetPos2GlobalPos(m);
    place.rx() -= m_timeSetting->width() / 2;
    const unsigned startSeconds = unsigned(start) * 60;
    const unsigned endSeconds = unsigned(end) * 60;
    // The end passed is the start of the last included minute: 60 to 90 is handed over as 3600 and
    // 5400.
    m_timeSetting->setTime(startSeconds, endSeconds);
    m_timeSetting->move(place);
}

void CTimeLineWidget::OnTimeSetting(QTime s, QTime e)
{
    // Checked before anything is cleared: an invalid QTime gives -1 for hour and minute, so the
    // new range would be refused after the old one had gone.
    if (!s.isValid() || !e.isValid())
        return;
    SetTimeColorList(m_selectedStart, m_selectedEnd, false);
    const int sm = GetMinutes(s);
    const int em = GetMinutes(e);
    ZyPrintf("[onTimeSetting: Time=[%s,%s],Min=[%d,%d]\n", s.toString(Qt::TextDate).toUtf8().constData(),
             e.toString(Qt::TextDate).toUtf8().constData(), sm, em);
    // The drag limits do not apply to typed times, so the new range may touch or cover
    // neighbouring segments.
    SetTimeColorList(unsigned(sm), unsigned(em), true);
    // The confirmed range is now the one shown, so a second confirm replaces
    // it rather than clearing the old range over the new one.
    m_selectedStart = unsigned(qMin(sm, em));
    m_selectedEnd = unsigned(qMax(sm, em));
    update();
}

QColor CTimeLineWidget::GetDrawColor(bool drawn) const
{
    if (m_enabled)
        return drawn ? m_drawColor : m_bgColor;
    return drawn ? m_disabledDrawColor : m_disabledBgColor;
}

void CTimeLineWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    const QColor drawn = GetDrawColor(true);
    const QColor undrawn = GetDrawColor(false);
    TimeLineRuns::paint(painter, area, Minutes, QPen(QColor(150, 150, 150)),
                        [&](int i) { return m_minutes[size_t(i)] == 1 ? drawn : undrawn; });
    if (!m_showScale)
        return;
    QColor scale = m_enabled ? m_scaleColor : m_disabledScaleColor;
    // m_disabledScaleColor starts out invalid and has no setter, so a disabled editor gets black
    // lines.
    if (!scale.isValid())
        scale = Qt::black;
    painter.setPen(scale);
    // Every two hours, at the first pixel of the hour's minute.
    for (int k = 1; k <= 11; ++k) {
        // 120 minutes per step: at width 1440 the lines fall at x = 120, 240 and so on to 1320,
        // with none at the ends of the day.
        const int x = area.left() + int(qint64(120) * k * area.width() / Minutes);
        painter.drawLine(x, area.top(), x, area.bottom());
    }
}

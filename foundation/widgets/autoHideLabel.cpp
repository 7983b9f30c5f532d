/*
 * Shows a message sized to its text and, after showText, clears it by a timer. The two show
 * methods share one timer id, where -1 means that none is running.
 */
#include "foundation/widgets/autoHideLabel.h"

#include <QFontMetrics>
#include <QTimerEvent>

#include <climits>

autoHideLabel::autoHideLabel(QWidget* parent)
    : QLabel(parent)
{
    setStyleSheet(QStringLiteral("color:red;"));
    setMinimumWidth(0);
    resize(0, 25);
}

void autoHideLabel::showText(QString text)
{
    setText(text);
    // Stops an earlier countdown, which would otherwise clear the new text too soon.
    stopTimer();
    m_timerId = startTimer(m_hideSeconds * 1000, Qt::CoarseTimer);
    fitToText();
}

void autoHideLabel::alwayshowText(QString text)
{
    // A clear still pending from an earlier showText would wipe this text.
    stopTimer();
    // The text must be set before fitToText, which measures what the label holds.
    setText(text);
    fitToText();
    show();
}

void autoHideLabel::setAutoHideTime(int seconds)
{
    if (seconds < 0)
        m_hideSeconds = 5;
    else
        m_hideSeconds = qMin(seconds, INT_MAX / 1000); // milliseconds must fit an int
}

void autoHideLabel::setMaxPixelWidth(int pixels)
{
    if (pixels > 0)
        m_maxPixelWidth = pixels;
}

bool autoHideLabel::isNeedWrap(int textWidth)
{
    // A maximum of 0 means no limit, so nothing wraps until setMaxPixelWidth is called.
    return m_maxPixelWidth != 0 && textWidth > m_maxPixelWidth;
}

void autoHideLabel::setFontColor(QColor color)
{
    // Replaces the whole style sheet, including the red set at construction. Red 255, green 128
    // and blue 0 give "color:#ff8000;"; the zero padding keeps two digits per channel.
    setStyleSheet(QStringLiteral("color:#%1%2%3;")
                      .arg(color.red(), 2, 16, QLatin1Char('0'))
                      .arg(color.green(), 2, 16, QLatin1Char('0'))
                      .arg(color.blue(), 2, 16, QLatin1Char('0')));
}

void autoHideLabel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId || m_timerId == -1)
        return;
    stopTimer();
    clear();
}

void autoHideLabel::fitToText()
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const bool wrap = isNeedWrap(textWidth);
    resize(wrap ? m_maxPixelWidth : textWidth, 25);
    setWordWrap(wrap);
}

void autoHideLabel::stopTimer()
{
    if (m_timerId != -1) {
        killTimer(m_timerId);
        m_timerId = -1;
    }
}

// A red message label that clears its text a few seconds after showText;
// with a maximum width set it wraps a longer text. Dialogs put it under a
// form for hints such as a refused input.
#pragma once

#include "foundation/BrennixExport.h"

#include <QColor>
#include <QLabel>

class BRENNIX_EXPORT autoHideLabel : public QLabel
{
    Q_OBJECT
public:
    explicit autoHideLabel(QWidget* parent = nullptr);

    // Shows the text and clears it after the hide delay; does not show the label.
    void showText(QString text);
    // Shows the text and the label until the next call; stops a pending clear.
    void alwayshowText(QString text);
    // Seconds; a negative value means 5, huge values are clamped.
    void setAutoHideTime(int seconds);
    // Only values above 0 are taken.
    void setMaxPixelWidth(int pixels);
    bool isNeedWrap(int textWidth);
    void setFontColor(QColor color);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void fitToText();
    void stopTimer();

    int m_hideSeconds = 5;
    int m_timerId = -1;
    int m_maxPixelWidth = 0;
};

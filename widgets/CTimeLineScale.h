// The 24-hour ruler drawn under or over the schedule day editor: a tick each
// hour, a longer one with its number every two hours.
#pragma once

#include "foundation/BrennixExport.h"

#include <QColor>
#include <QWidget>

class BRENNIX_EXPORT CTimeLineScale : public QWidget
{
    Q_OBJECT
public:
    explicit CTimeLineScale(QWidget* parent = nullptr);

    // Nothing is drawn while the scale is off, the numbers included.
    void SetShowScale(bool show);
    void SetShowText(bool show);
    void Draw();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_tickColor{255, 255, 255};
    bool m_showScale = true;
    bool m_showText = true;
};

// A tool button that reports the mouse entering and leaving it, for tool bars
// that reveal more while the pointer is over a button. It paints its
// style-sheet background like any plain widget.
#pragma once

#include "foundation/BrennixExport.h"

#include <QToolButton>

class BRENNIX_EXPORT toolbuttonExSignal : public QToolButton
{
    Q_OBJECT
public:
    explicit toolbuttonExSignal(QWidget* parent = nullptr);

signals:
    void mouseInOut(bool bIsIn);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

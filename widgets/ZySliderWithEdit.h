// A slider kept in step with a LineEditByLimit of the same form: moving the
// slider writes the edit, finishing an edit moves the slider. A click on the
// groove jumps to the clicked place; the wheel never changes the value.
// sliderReleased() is emitted once for every change the user finishes.
#pragma once

#include "foundation/BrennixExport.h"

#include <QPointer>
#include <QSlider>

class LineEditByLimit;

class BRENNIX_EXPORT ZySliderWithEdit : public QSlider
{
    Q_OBJECT
public:
    explicit ZySliderWithEdit(QWidget* parent = nullptr);

    // The edit stays the form's; it gets the slider's range and value.
    void setBoundEdit(LineEditByLimit* edit);
    // The slider's and the bound edit's range.
    void setRange(int min, int max);
    void setSliderAndEditEnabled(bool enabled);
    void setSliderAndEditVisible(bool visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void valueChangedToEdit(int nValue);
    void editTextFinished();
    void sliderMoveSlot(int nPos);

private:
    // The value under a point of the groove, or the current position when
    // the slider has no length.
    int valueAt(const QPoint& point) const;

    QPointer<LineEditByLimit> m_edit;
    bool m_dragged = false;
};

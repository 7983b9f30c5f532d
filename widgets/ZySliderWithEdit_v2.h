// A slider whose bound LineEditByLimit follows every change of the slider
// and moves it as the user types. A number out of range typed into the edit
// stays there while the slider stops at its limit; the edit is never
// rewritten while the user is typing into it.
#pragma once

#include "foundation/BrennixExport.h"

#include <QPointer>
#include <QSlider>

class LineEditByLimit;

class BRENNIX_EXPORT ZySliderWithEdit_v2 : public QSlider
{
    Q_OBJECT
public:
    explicit ZySliderWithEdit_v2(QWidget* parent = nullptr);

    // The edit stays the form's; it gets the slider's range.
    void setBoundEdit(LineEditByLimit* edit);
    void setRange(int min, int max);
    // Sets the slider and writes value into the edit.
    void setValue(int value);
    // The slider and the edit together.
    void setVisible(bool visible) override;

private slots:
    void on_set_edit_text();
    void on_set_slider_value();

private:
    QPointer<LineEditByLimit> m_edit;
    // Set while the edit's own change moves the slider.
    bool m_followingEdit = false;
};

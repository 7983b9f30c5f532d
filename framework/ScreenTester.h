// A black square that shows a screen's number on that screen for two
// seconds, so an operator can tell which monitor is which.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/VMSScreen.h"

#include <QWidget>

class BRENNIX_EXPORT ScreenTester : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenTester(VMSScreen* screen);
    ~ScreenTester() override;

    // Shows itself near the screen's bottom-left corner and closes (and so
    // deletes) itself after 2000 ms; does nothing without a screen.
    void Run();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A copy: the registry may reload (and free its records) while shown.
    VMSScreen m_screen;
    bool m_hasScreen = false;
};

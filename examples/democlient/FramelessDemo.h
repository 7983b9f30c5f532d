// A frameless window that stands in for the main window until the demo has
// one: it carries the dimming mask, moves, resizes from its border,
// maximises, and opens a frameless dialog and each kind of message box.
#pragma once

#include "framework/FramelessForm.h"

class QLabel;

class FramelessDemoWindow : public DURID::FramelessForm
{
    Q_OBJECT
public:
    explicit FramelessDemoWindow(QWidget* parent = nullptr);

    // Runs the frameless dialog over this window; returns its result.
    int openDialog();

private:
    QLabel* m_result;
};

// Shows the window with its dialog over it, saves a picture of the screen as
// file and exits; for a display without a person at it (Xvfb).
int saveFramelessScreenshot(const QString& file);

// The process-wide pop-up in the bottom-right corner of the primary screen:
// each message slides up into view and disappears 3.2 s after the latest one.
// Only the client uses it; SendMessage may be called from any thread.
#pragma once

#include "foundation/BrennixExport.h"

#include <QPointer>
#include <QWidget>

class DlgRightBottomWindow;
class QPropertyAnimation;

// Threads: the pop-up lives on the GUI thread and is created there only.
// SendMessage may be called from any thread once GetInstance has returned:
// it only emits MSGComing, which reaches dlgshow through a queued call.
class BRENNIX_EXPORT DlgRightBottomMessage : public QWidget
{
    Q_OBJECT
public:
    // The one pop-up, never deleted. A first call off the GUI thread has it
    // made on the GUI thread and waits for that; null without a QApplication.
    static DlgRightBottomMessage* GetInstance();
    // Kept for callers of the older interface; they do nothing.
    static void MsgCallbackLogFunc(void* context, void* message);
    static void ReleaseDlgRigthBottomMessage();

    void SendMessage(QString text);

signals:
    void MSGComing(QString text);

public slots:
    void dlgshow(QString text);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    DlgRightBottomMessage();

    DlgRightBottomWindow* m_window = nullptr; // child, made at the first message
    QPointer<QPropertyAnimation> m_slide;
    int m_hideTimer = 0;
};

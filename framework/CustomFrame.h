// An older frameless dialog with a 45-pixel title bar (centred title, close
// button) that moves the dialog when dragged. It runs Qt's own modal loop;
// the import/export progress dialog and the upgrade dialog build on it.
#pragma once

#include "foundation/BrennixExport.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;

class BRENNIX_EXPORT CustomFrame : public QDialog
{
    Q_OBJECT
public:
    // What the close button (and Escape) does.
    enum CloseType : int {
        CloseRejects = 0,
        CloseHides = 1,
        CloseCloses = 2,
    };

    explicit CustomFrame(QWidget* parent = nullptr);

    // 0 rejects, 1 hides, 2 closes; any other value leaves the button without
    // effect. Hiding ends a running exec() with the current result (0 unless
    // set), without rejected() or finished(): the dialog stays for reuse.
    void setCloseType(int type);
    void setCloseBtnVisible(bool visible);
    void setTitleWidth(int width);

public slots:
    // The title label's text and the window title.
    void setWindowTitle(const QString& title);
    void closeEvt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Escape does what the close button does, so a close type holds for the
    // keyboard too.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_icon = nullptr;
    QWidget* m_titleBar = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPoint m_pressOffset;
    bool m_pressOnClose = false;
    int m_closeType = CloseRejects;
    // The window system is asked once per press to run the move itself.
    bool m_systemMoveTried = false;
    bool m_systemMoving = false;
};

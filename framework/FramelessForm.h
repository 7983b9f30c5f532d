// Base of every frameless top-level window of the library: its own title bar,
// moving under the mouse, resizing from a 4-pixel border, maximise/restore,
// an elided title, and the main window dimmed while it is shown. Dialogs,
// helper panels and the calendar pop-up derive from it.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/VMSPermWidget.h"

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

namespace DURID {

class FramelessDrag;
class FrameLessTitleBar;
class MainWindowMask;
class PageMainWindow;

enum WindowMoveMode : int {
    WindowMoveNone = 0,
    WindowMoveTitleBar = 1,
    WindowMoveAnywhere = 2,
};

class BRENNIX_EXPORT FramelessForm : public VMSPermWidget
{
    Q_OBJECT
public:
    explicit FramelessForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Clears the mask this form laid, so the main window is never left dimmed.
    ~FramelessForm() override;

    using VMSPermWidget::VerifyUserPermission;

    // Runs 100 ms after each show.
    virtual void OnDelayLoading();
    virtual void AdjustSize2Fit();

protected slots:
    virtual void OnClose();
    virtual void OnMinimize();
    virtual void OnMaximize();

public:
    virtual void OnShowTitle();
    virtual QString GetTitle() const;

    void SetTitle(const QString& title);
    void SetIcon(const QIcon& icon);

    // Puts client into the client area. The widget it replaces is hidden and,
    // with deleteOld, deleted - unless it is client itself. Null leaves a spacer.
    void SetMainWidget(QWidget* client, bool deleteOld = true);
    // The client area; a fresh empty widget when it holds none.
    QWidget* GetMainWidget();
    QRect GetClientRect() const;
    FrameLessTitleBar* GetTitleBar() const;

    void SetMovementMode(WindowMoveMode mode);
    WindowMoveMode GetMovementMode() const;
    void SetResizable(bool resizable);
    bool IsResizable() const;
    void SetTitleDisable(bool disable);
    void SetTitleEnable(bool enable);
    void SetTitleHightlighted(bool highlighted);
    void SetDestroyOnClose(bool destroy);
    void EnableMaskMainWidget(bool enable);
    void SetCascadingStyle(const QString& style);

    // The main window this form lies in, null when none.
    PageMainWindow* GetMainWindow() const;

signals:
    void SigClosed();

protected:
    void MaskMainWindow(bool mask = true);
    void UnmaskMainWindow();
    void SetMainMasked(bool masked);
    bool IsGetMainMasked() const;
    void AnimateShow();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;

private:
    void Maximize();
    void Resotre();
    bool IsMaxmized() const;
    // The border width while the border resizes, else 0.
    int resizeBorder() const;

    bool m_maskWhenShown = false;
    bool m_titleHighlighted = true;
    QString m_title;
    FrameLessTitleBar* m_titleBar = nullptr;
    WindowMoveMode m_moveMode = WindowMoveAnywhere;
    bool m_deleteReplaced = true;
    bool m_resizable = false;
    bool m_titleShown = true;
    int m_borderWidth = 4;
    bool m_mainMasked = false;
    QColor m_highlight;
    WindowMoveMode m_modeBeforeMaximize = WindowMoveAnywhere;
    QByteArray m_geometryBeforeMaximize;
    bool m_closeOnClose = true;

    // The mask this form laid; unmasking goes back to it even after a reparent.
    QPointer<MainWindowMask> m_maskedBy;
    // Moving and resizing under the mouse.
    std::unique_ptr<FramelessDrag> m_drag;
};

} // namespace DURID

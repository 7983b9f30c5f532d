// An older frameless dialog offered to clients: a 20-pixel title bar with
// icon, title, minimise and close buttons inside 9-pixel margins, moved by
// dragging anywhere. The buttons show only for the window flags' minimise and
// close hints. It runs Qt's own modal loop.
#pragma once

#include "foundation/BrennixExport.h"

#include <QDialog>
#include <QIcon>
#include <QPoint>
#include <QRect>

class QFrame;
class QLabel;
class QPushButton;

class BRENNIX_EXPORT FramelessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FramelessDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void SetTitle(const QString& title);
    // A null icon hides the icon label.
    void SetIcon(const QIcon& icon);
    // The area below the title bar inside the margins (inclusive right and
    // bottom), kept up to date on every show and resize.
    const QRect& GetClientRect() const;

protected slots:
    virtual void OnClose();
    // Hides a dialog that has a parent (which ends a running exec(), as any
    // hide of a QDialog does), minimises one without.
    virtual void OnMinimize();

protected:
    // Puts style (or, when empty, the skin's style sheet named after the
    // object name) before the current style sheet and re-polishes.
    void SetMergedStyle(const QString& style);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relocate();

    bool m_dragging = false;
    QPoint m_pressOffset;
    QPushButton* m_minimizeButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_iconLabel = nullptr;
    QRect m_clientRect;
    QFrame* m_titleBar = nullptr;
    QIcon m_icon;
    bool m_systemMoveTried = false;
};

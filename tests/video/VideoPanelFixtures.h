// Test support of the video panel tests: a panel whose cells record what the
// panel asks of them, a host widget for it to fill, and synthesised mouse,
// key and drop events sent through the panel's event filter as Qt sends them.
#pragma once

#include "video/VideoPanel.h"
#include "video/VideoPanelGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVector>

namespace VideoPanelFixtures {

// A plain cell that remembers the panel's calls and can pretend to be bound.
class RecordingGrid : public DURID::VideoPanelGrid
{
public:
    explicit RecordingGrid(DURID::VideoPanel* panel) : VideoPanelGrid(panel) {}

    void OnRefresh(bool visible) override { refreshes.append(visible); }
    void CheckAutoStream(int mode) override { autoStreams.append(mode); }
    bool GetBinded() override { return bound; }
    void OnResized() override { ++resized; }
    void OnPaintClient(QPainter* painter, const QRect& rect) override
    {
        painter->setPen(Qt::white);
        painter->drawText(rect, Qt::AlignCenter, QStringLiteral("Camera %1").arg(Index() + 1));
    }

    QVector<bool> refreshes;
    QVector<int> autoStreams;
    bool bound = false;
    int resized = 0;
};

class TestPanel : public DURID::VideoPanel
{
public:
    explicit TestPanel(QWidget* parent) : VideoPanel(DURID::GridPlain, parent) {}

    DURID::VideoPanelGrid* CreateGrid() override { return new RecordingGrid(this); }
    RecordingGrid* cell(int index) const { return dynamic_cast<RecordingGrid*>(GetAllViews().value(index)); }
    // Where the page layout puts cell on this panel.
    QRect placeOf(const DURID::VideoPanelGrid* grid) const
    {
        QRect rect;
        GetGridPageLayout().CalPixelCoord(size(), grid->GetCoord(), rect);
        return rect;
    }

    using VideoPanel::AjustGridPosition;
};

// A shown host of a given size with a panel filling it.
struct Host
{
    explicit Host(QSize size = QSize(400, 300))
    {
        widget.resize(size);
        panel = new TestPanel(&widget);
        widget.show();
    }
    QWidget widget;
    TestPanel* panel;
};

inline void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                      QPoint at = QPoint(10, 10))
{
    QMouseEvent event(type, at, target->mapTo(target->window(), at), target->mapToGlobal(at), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void press(QWidget* target, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint(10, 10))
{
    sendMouse(target, QEvent::MouseButtonPress, button, button, at);
}

inline void release(QWidget* target, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint(10, 10))
{
    sendMouse(target, QEvent::MouseButtonRelease, button, Qt::NoButton, at);
}

// A double click as Qt delivers one: press, release, double click, release.
inline void doubleClick(QWidget* target)
{
    press(target);
    release(target);
    sendMouse(target, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
    release(target);
}

// Moves with the left button held, far enough for a drag to start.
inline void dragFrom(QWidget* target)
{
    press(target);
    const QPoint start(10, 10);
    sendMouse(target, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start);
    sendMouse(target, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton,
              start + QPoint(QApplication::startDragDistance() + 2, 0));
    release(target);
}

inline void key(QWidget* target, int code)
{
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Enters and drops data on target; returns whether the drop was accepted.
inline bool drop(QWidget* target, const QMimeData* data)
{
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

} // namespace VideoPanelFixtures

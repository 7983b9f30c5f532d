// A tree view that drags a drag-and-drop message: when the user drags an
// item, the view asks GenerateDragMessage for the message of that item and
// starts a copy drag of its JSON text. It accepts no drops. The record trees
// derive from it.
#pragma once

#include "foundation/widgets/autoFitTreeView.h"

#include <QPoint>
#include <QString>

class ZyCDragDropMessage;

// A drag starts once the left button alone has moved the start distance from
// where the first move with it held was seen, while dragging is enabled
// (setDragEnabled). It carries the item the left button was pressed on (the
// item under the first move when the press was not seen here), only when
// that item is drag-enabled, and at most one drag starts for a press: a
// quick move over other rows never drags one of them instead. The payload
// is the message's JSON bytes under the view's MIME type, "text/plain" by
// default: the type a video panel reads. The item model's own drag is never
// started.
//
// GUI thread only.
class BRENNIX_EXPORT DragableTreeView : public autoFitTreeView
{
    Q_OBJECT
public:
    explicit DragableTreeView(QWidget* parent = nullptr);
    ~DragableTreeView() override;

    // The message to drag for an index, with one reference for the caller;
    // null (the base) for none. A message that is not valid starts no drag.
    virtual ZyCDragDropMessage* GenerateDragMessage(const QModelIndex& index);

    void setMimeType(QString type);
    QString mimeType() const { return m_mimeType; }
    // The item data role subclasses keep their data under (257 here).
    void setUserRole(int role);
    int userRole() const { return m_userRole; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The message drag is the only drag of the view.
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void dragMessage(const QModelIndex& index);

    bool m_dragPending = false;
    QPoint m_dragStart;
    // The left press this gesture began with, and whether its drag was tried.
    bool m_pressSeen = false;
    QPoint m_pressPoint;
    bool m_gestureTried = false;
    QString m_mimeType = QStringLiteral("text/plain");
    int m_userRole = Qt::UserRole + 1;
};

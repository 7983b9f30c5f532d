// A numbered list whose rows the user reorders by dragging a row within the
// list. Column 0 of the model holds the row number (rewritten after every
// move), column 1 the row's text. A moved row keeps all its items and data.
//
// Only a drag this list started and is running is accepted as a drop: text
// dropped from elsewhere (another widget or program) changes nothing.
#pragma once

#include "foundation/BrennixExport.h"

#include <QListView>
#include <QPoint>
#include <QPointer>
#include <QString>

class QLabel;
class QStandardItemModel;

class BRENNIX_EXPORT DragRowTableView : public QListView
{
    Q_OBJECT
public:
    explicit DragRowTableView(QWidget* parent = nullptr);

    void SetModel(QStandardItemModel* model);

signals:
    // A row moved from "from" to before the row that was at "to" (the row
    // count for the end).
    void sigRowChange(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void DoDrag();
    void MoveRow(int from, int to);
    void ResetOrder();

    bool isOwnDrag(const QDropEvent* event) const;
    // Where a drop at point inserts: before the row under it when in its
    // upper half, after it otherwise, the end below the last row.
    int insertionRow(const QPoint& point) const;
    void placeIndicator(int row);
    int rowHeightAt(int row) const;

    QPointer<QStandardItemModel> m_model;
    QLabel* m_indicator = nullptr;
    int m_rowHeight = 30;
    bool m_armed = false;
    int m_fromRow = -1;
    int m_toRow = -1;
    QString m_dragText;
    QPoint m_pressPoint;
    QPoint m_hotSpot;
    // Set while DoDrag runs this list's own drag.
    bool m_dragRunning = false;
};

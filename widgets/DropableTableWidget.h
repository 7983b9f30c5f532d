// A table of tour rows per display window that accepts items dragged in from
// the client's device tree under the format "VEV-DeviceItemType"; the
// stay-time and stream-type columns are edited with a clamping spin box.
// Column 1 of a row holds its window number, column 0 a 1-based index.
//
// Device items are accepted only from a drag of this process, and, once the
// client names it with setDeviceItemSource(), only from that source; drops
// from other programs are refused.
#pragma once

#include "foundation/BrennixExport.h"

#include <QAbstractItemDelegate>
#include <QPointer>
#include <QStandardItem>
#include <QTableWidget>

class BRENNIX_EXPORT DropableTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit DropableTableWidget(QWidget* parent = nullptr);

    // Makes the item editable in the stay-time and stream-type columns only.
    void setItem(int row, int column, QTableWidgetItem* item);
    void setItemDelegateEx(QAbstractItemDelegate* delegate);
    // The row of the n-th (0-based) row of window; -1 when none or when the
    // table index is not 0.
    int GetSubItemIndex(int window, int n);
    // The position of row among the rows of its window up to it; -1 when it
    // has no window or the table index is not 0.
    int GetSubItemsofWindow(int row);
    // Writes the 1-based row number into column 0 from fromRow on.
    void makeIndexColumnSort(int fromRow);
    void setTableIndex(int index);
    int tableIndex() const;

    // The one widget (the client's device tree) whose drags are accepted.
    void setDeviceItemSource(QObject* source);

signals:
    // item points at the dropped bytes (a QByteArray, typed as the item the
    // client's tree writes them from), valid only while the signal is
    // delivered: connect directly and read the bytes at once. index is the
    // row dropped on, -1 below the last row.
    void dataDroppedIn(QStandardItem* item, int index);
    void cellChangedEx(int nIndex, int row, int column);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void closeEditorSlot(QWidget* widget, QAbstractItemDelegate::EndEditHint endHint);

private:
    bool acceptsDeviceItems(const QDropEvent* event) const;

    int m_tableIndex = -1;
    QPointer<QObject> m_source;
    bool m_sourceNamed = false;
};

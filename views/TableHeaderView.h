// The horizontal header of DURID::TableView and TableWidget: a three-state
// check box over the check column (none, some or all rows checked) that
// toggles every row, sorting by a press on the columns it is told to, and a
// 5-pixel margin at section edges left to resizing.
#pragma once

#include "foundation/BrennixExport.h"

#include <QHeaderView>
#include <QRect>

#include <map>
#include <set>

namespace DURID {

// The box sits in the check column's section: drawn 13 by 13 at (x + 4,
// (h - 13) / 2 + 3), pressed within 21 by 21 at (x, (h - 13) / 2 - 1), with x
// the section's left edge and h the header's height (y 11 and 7 for the usual
// 30 pixels). The sections are not clickable: a press sorts, so that a
// release cannot flip the order back.
class BRENNIX_EXPORT TableHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    TableHeaderView(int checkColumn, Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetCheckable(bool checkable);
    // The box's state; repaints it and tells nobody.
    void setChecked(Qt::CheckState state);
    Qt::CheckState checkState() const { return m_state; }
    void setSortIndicatorShown(bool show);
    // exclude false: columns become the sortable ones; true: every column
    // from 0 to count - 1 but those. An empty columns changes nothing. The
    // table is then sorted ascending by the smallest sortable column.
    void setSortableColumns(const std::set<int>& columns, int count, bool exclude);

    // Where the box is drawn and where a press toggles it, in header
    // coordinates; empty while the check column has no section.
    QRect checkBoxRect() const;
    QRect checkHitRect() const;

signals:
    void checkStausChange(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QRect sectionBox(const QRect& section, int top, int size) const;

    bool m_checkable = true;
    Qt::CheckState m_state = Qt::Unchecked;
    int m_checkColumn;
    mutable std::map<int, QRect> m_sectionRects; // by visual index, as last painted
    std::set<int> m_sortable;
};

} // namespace DURID

/*
 * Paints a three-state check box into one header section and turns mouse presses into a check
 * toggle or a sort change. Painting records section rectangles, which mousePressEvent reads to
 * keep presses near an edge from sorting. setSortableColumns fills the set that decides which
 * columns a press may sort by. setChecked changes the box silently, while a press on the box also
 * emits checkStausChange, so an owner can mirror its rows in the box without starting another
 * toggle.
 */
#include "views/TableHeaderView.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>

namespace DURID {

namespace {

const QPixmap& boxPixmap(Qt::CheckState state)
{
    // Loaded on the first call, since a QPixmap needs the GUI application to exist, and then
    // shared by all headers.
    static const QPixmap pixmaps[3] = {
        QPixmap(QStringLiteral(":res/default/image/icons/tri_normal.png")),
        QPixmap(QStringLiteral(":res/default/image/icons/tri_partial.png")),
        QPixmap(QStringLiteral(":res/default/image/icons/tri_select.png")),
    };
    return pixmaps[state == Qt::Checked ? 2 : (state == Qt::PartiallyChecked ? 1 : 0)];
}

} // namespace

TableHeaderView::TableHeaderView(int checkColumn, Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
    , m_checkColumn(checkColumn)
{
}

void TableHeaderView::SetCheckable(bool checkable)
{
    qDebug() << "DURID::TableHeaderView::SetCheckable" << ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>|checkabele=>" << checkable;
    m_checkable = checkable;
}

void TableHeaderView::setChecked(Qt::CheckState state)
{
    if (state == m_state)
        return;
    m_state = state;
    updateSection(m_checkColumn);
}

void TableHeaderView::setSortIndicatorShown(bool show)
{
    QHeaderView::setSortIndicatorShown(show);
}

void TableHeaderView::setSortableColumns(const std::set<int>& columns, int count, bool exclude)
{
    if (columns.empty())
        return;
    m_sortable.clear();
    if (!exclude) {
        m_sortable = columns;
    } else {
        // With count 5 and columns {0, 2} excluded, columns 1, 3 and 4 become sortable. Excluding
        // every column leaves the set empty, and the current sort order then stays.
        for (int column = 0; column < count; ++column) {
            if (columns.count(column) == 0)
                m_sortable.insert(column);
        }
    }
    if (m_sortable.empty())
        return;
    const int first = *m_sortable.begin();
    // The signal is emitted by hand when the indicator already stands there, because
    // setSortIndicator may stay silent without a change and the table would not be sorted.
    if (sortIndicatorSection() == first && sortIndicatorOrder() == Qt::AscendingOrder)
        emit sortIndicatorChanged(first, Qt::AscendingOrder);
    else
        setSortIndicator(first, Qt::AscendingOrder); // emits sortIndicatorChanged
}

QRect TableHeaderView::sectionBox(const QRect& section, int top, int size) const
{
    // The 13-pixel box is indented by 4 and the 21-pixel press area is not, so the area reaches 4
    // pixels past the box on each side: for a section at 0 and a height of 30, x 0 to 20 around 4
    // to 16 and y 7 to 27 around 11 to 23.
    return QRect(section.left() + (size == 13 ? 4 : 0), top, size, size);
}

QRect TableHeaderView::checkBoxRect() const
{
    if (m_checkColumn < 0 || m_checkColumn >= count() || isSectionHidden(m_checkColumn))
        return QRect();
    const QRect section(sectionViewportPosition(m_checkColumn), 0, sectionSize(m_checkColumn), height());
    return sectionBox(section, (height() - 13) / 2 + 3, 13);
}

QRect TableHeaderView::checkHitRect() const
{
    if (m_checkColumn < 0 || m_checkColumn >= count() || isSectionHidden(m_checkColumn))
        return QRect();
    const QRect section(sectionViewportPosition(m_checkColumn), 0, sectionSize(m_checkColumn), height());
    return sectionBox(section, (height() - 13) / 2 - 1, 21);
}

void TableHeaderView::mousePressEvent(QMouseEvent* event)
{
    const int x = orientation() == Qt::Horizontal ? event->x() : event->y();
    const int logical = logicalIndexAt(x);
    if (logical != m_checkColumn) {
        const int visual = visualIndex(logical);
        // A section painted from 100 to 179 sorts for presses from 105 to 174. The first visual
        // section is never recorded, so it has no such margin.
        const auto recorded = m_sectionRects.find(visual);
        const bool nearEdge = recorded != m_sectionRects.end()
                              && (x > (orientation() == Qt::Horizontal ? recorded->second.right() : recorded->second.bottom()) - 5
                                  || x < (orientation() == Qt::Horizontal ? recorded->second.left() : recorded->second.top()) + 5);
        if (!nearEdge && logical >= 0 && m_sortable.count(logical) > 0 && event->button() == Qt::LeftButton) {
            const Qt::SortOrder flipped =
                sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
            setSortIndicator(logical, flipped);
        }
        // The base class gets this press whether or not it sorted, because it starts the resizing
        // at section edges.
        QHeaderView::mousePressEvent(event);
        return;
    }
    // The box's press stays here: the header's own handling would start a
    // section selection whose release never comes.
    if (m_checkable && event->button() == Qt::LeftButton && checkHitRect().contains(event->pos())) {
        // A partly checked box becomes checked, so the first press on a mixed table checks rows
        // and the next one unchecks them.
        m_state = m_state == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        updateSection(m_checkColumn);
        emit checkStausChange(m_state != Qt::Unchecked);
    }
    event->accept();
}

void TableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const int visual = visualIndex(logicalIndex);
    if (visual > 0)
        m_sectionRects[visual] = rect;
    if (logicalIndex != m_checkColumn) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const QRect box = sectionBox(rect, (height() - 13) / 2 + 3, 13);
    QRect text = rect;
    // With the section at 0 the box ends at 16 and the text starts at 21. The box is drawn after
    // the base painting.
    text.setLeft(box.right() + 5);
    painter->save();
    QHeaderView::paintSection(painter, text, logicalIndex);
    painter->restore();
    painter->drawPixmap(box, boxPixmap(m_state));
}

} // namespace DURID

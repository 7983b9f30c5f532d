/*
 * Keeps a list of the columns that carry a box, with each box's state and the section rectangle
 * last painted. Painting is what makes a box clickable: paintSection() stores the rectangle that
 * boxAt() tests for press and release. A press remembers its column, and the matching release
 * flips the state and signals it; setCheckState() changes the state without a signal, so a
 * listener may call it without starting a loop.
 */
#include "widgets/CheckboxHeaderView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

CheckboxHeaderView::CheckboxHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

CheckboxHeaderView::~CheckboxHeaderView() = default;

int CheckboxHeaderView::findCheckboxColumnInfo(int column) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].column == column)
            return int(i);
    }
    return -1;
}

void CheckboxHeaderView::setColumnShowCheckbox(int column, bool show)
{
    const int found = findCheckboxColumnInfo(column);
    if (show && found < 0) {
        ColumnInfo info;
        info.column = column;
        m_columns.push_back(info);
    } else if (!show && found >= 0) {
        // The state goes with the entry; a box shown again starts unchecked.
        m_columns.erase(m_columns.begin() + found);
    } else {
        return;
    }
    updateSection(column);
}

bool CheckboxHeaderView::isChecked(int column) const
{
    const int found = findCheckboxColumnInfo(column);
    return found >= 0 && m_columns[size_t(found)].checked;
}

void CheckboxHeaderView::setCheckState(int nColumn, Qt::CheckState state)
{
    const int found = findCheckboxColumnInfo(nColumn);
    if (found < 0)
        return;
    // A partially checked state shows as unchecked.
    const int checked = state == Qt::Checked ? 1 : 0;
    if (m_columns[size_t(found)].checked == checked)
        return;
    m_columns[size_t(found)].checked = checked;
    updateSection(nColumn);
}

int CheckboxHeaderView::boxAt(const QPoint& point) const
{
    const int section = logicalIndexAt(point);
    const int found = findCheckboxColumnInfo(section);
    // Before the first paint area is an empty QRect that contains no point, so there is no hit.
    if (found < 0 || !m_columns[size_t(found)].area.contains(point))
        return -1;
    return section;
}

void CheckboxHeaderView::mousePressEvent(QMouseEvent* event)
{
    const int column = isEnabled() && event->button() == Qt::LeftButton ? boxAt(event->pos()) : -1;
    if (column < 0) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_pressedColumn = column;
    event->accept();
}

void CheckboxHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    const int column = boxAt(event->pos());
    const int pressed = m_pressedColumn;
    m_pressedColumn = -1;
    // The base class never saw the press, so the release is kept from it even when it ends on
    // another section and toggles nothing.
    event->accept();
    if (column < 0 || column != pressed)
        return;
    ColumnInfo& info = m_columns[size_t(findCheckboxColumnInfo(column))];
    info.checked = info.checked ? 0 : 1;
    updateSection(column);
    // The new state is stored before the signal, so a listener that asks isChecked() gets it.
    emit checkStateChanged(column, info.checked ? Qt::Checked : Qt::Unchecked);
}

void CheckboxHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const int found = findCheckboxColumnInfo(logicalIndex);
    if (found < 0)
        return;
    ColumnInfo& info = m_columns[size_t(found)];
    // Written from a const method, which is why m_columns is mutable.
    info.area = rect;
    QStyleOptionButton option;
    option.initFrom(this);
    // The box is centred in height: in a section 30 high it starts (30 - 20) / 2 = 5 below the
    // top.
    option.rect = QRect(rect.left() + 2, rect.top() + (rect.height() - 20) / 2, 20, 20);
    option.state = (isEnabled() ? QStyle::State_Enabled : QStyle::State_None)
                   | (info.checked ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
}

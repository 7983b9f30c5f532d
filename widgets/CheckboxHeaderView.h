// A header view that can put a check box into any column's section; a click
// on such a section toggles the box and tells which column and state. Used by
// CheckBoxHeaderTableWidget.
#pragma once

#include "foundation/BrennixExport.h"

#include <QHeaderView>
#include <QRect>

#include <vector>

// The whole section of a column with a box acts as the box. A press on it is
// kept from the header's own handling, so the section is never selected or
// sorted by that click; the click counts only when the release comes on the
// same section.
class BRENNIX_EXPORT CheckboxHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit CheckboxHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~CheckboxHeaderView() override;

    void setColumnShowCheckbox(int column, bool show);
    // Whether the column's box shows checked; false without a box.
    bool isChecked(int column) const;

signals:
    void checkStateChanged(int nColumn, Qt::CheckState state);

public slots:
    // Sets the box without telling of it.
    void setCheckState(int nColumn, Qt::CheckState state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    struct ColumnInfo
    {
        int column = 0;
        int checked = 0;
        QRect area; // the section as last painted
    };

    int findCheckboxColumnInfo(int column) const;
    int boxAt(const QPoint& point) const;

    mutable std::vector<ColumnInfo> m_columns;
    bool m_pressed = false;
    int m_pressedColumn = -1;
};

// The spin box that edits a cell of a DropableTableWidget: it knows the cell
// it edits and what the value is (a stay time or a stream type).
#pragma once

#include "foundation/BrennixExport.h"

#include <QSpinBox>

class BRENNIX_EXPORT SpinBoxHaveData : public QSpinBox
{
    Q_OBJECT
public:
    enum Type : int {
        StayTime = 0,
        StreamType = 1,
    };

    explicit SpinBoxHaveData(QWidget* parent = nullptr);

    void setRow(int row);
    int row() const;
    void setColumn(int column);
    int column() const;
    void setType(int type);
    int type() const;

private:
    int m_row = -1;
    int m_column = -1;
    int m_type = StayTime;
};

/*
 * Keeps a row, a column and a kind as plain tags beside the number; setting one changes neither
 * the value nor its display.
 */
#include "widgets/SpinBoxHaveData.h"

SpinBoxHaveData::SpinBoxHaveData(QWidget* parent)
    : QSpinBox(parent)
{
}

void SpinBoxHaveData::setRow(int row)
{
    m_row = row;
}

int SpinBoxHaveData::row() const
{
    return m_row;
}

void SpinBoxHaveData::setColumn(int column)
{
    m_column = column;
}

int SpinBoxHaveData::column() const
{
    return m_column;
}

void SpinBoxHaveData::setType(int type)
{
    m_type = type;
}

int SpinBoxHaveData::type() const
{
    return m_type;
}

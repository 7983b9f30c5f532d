// An item-widget table whose header can carry a box that checks or unchecks
// a whole column, kept in step with the check states of that column's items.
// For the client's device and channel lists.
#pragma once

#include "foundation/BrennixExport.h"

#include <QTableWidget>


#include <map>

class CheckTally;
class CheckboxHeaderView;

// A box shows checked while no existing item of its column is unchecked
// (partially checked counts as checked), and follows every change of the
// items at O(1) per item.
class BRENNIX_EXPORT CheckBoxHeaderTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit CheckBoxHeaderTableWidget(QWidget* parent = nullptr);
    ~CheckBoxHeaderTableWidget() override;

    void setShowHeaderCheckbox(int column, bool show);
    // On: a click on a header box sets every existing item of its column.
    void setAutoCheck(bool autoCheck);

signals:
    void headerViewCheckboxChangetSignal(int nColumn, Qt::CheckState state);

private slots:
    void headerviewCheckboxChanged(int nColumn, Qt::CheckState state);
    void tableCellChanged(int row, int col);

private:
    void followColumn(int column);

    CheckboxHeaderView* m_header;
    std::map<int, CheckTally*> m_tallies; // by column with a box
};

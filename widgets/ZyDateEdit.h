// A date edit with the toolkit's own calendar pop-up, opened by a calendar
// button at its right end; the month cannot be picked from a list.
#pragma once

#include "foundation/BrennixExport.h"

#include <QDateEdit>

class QPushButton;

class BRENNIX_EXPORT ZyDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit ZyDateEdit(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void btn_indicate_clicked();

private:
    QPushButton* m_button = nullptr;
};

// A line edit that reports a left double click (the login dialog opens its
// server list with it). A double click places the cursor like a press and
// does not select a word.
#pragma once

#include "foundation/BrennixExport.h"

#include <QLineEdit>

class BRENNIX_EXPORT ClickLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ClickLineEdit(QWidget* parent = nullptr);

signals:
    void SignalClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

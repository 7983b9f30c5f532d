// The bar that offers to leave full screen: a light grey bar with one
// centred button. The client creates it and reacts to its signals.
#pragma once

#include "foundation/BrennixExport.h"

#include <QWidget>

class QPushButton;

class BRENNIX_EXPORT FullScreenToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit FullScreenToolbar(QWidget* parent = nullptr);
    ~FullScreenToolbar() override;

signals:
    // (0, true) when the exit button is clicked.
    void btnClicked(int nType, bool nStatus);
    void mouseLeave();

private slots:
    void on_btnExit_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_btnExit;
};

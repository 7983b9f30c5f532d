// The sliding panel inside the corner pop-up (DlgRightBottomMessage): one
// centred, wrapped label on the installation's "Color/ColorLoginResult".
#pragma once

#include "foundation/BrennixExport.h"

#include <QWidget>

class QLabel;

class BRENNIX_EXPORT DlgRightBottomWindow : public QWidget
{
    Q_OBJECT
public:
    // Hidden after construction.
    explicit DlgRightBottomWindow(QWidget* parent = nullptr);

    void setLabelText(QString text);

    // The background colour from the working folder's "custom.ini": the
    // value of "Color/ColorLoginResult" when it is a colour, else "#EDEDED".
    static QString backgroundColour();

private:
    QLabel* m_label;
};

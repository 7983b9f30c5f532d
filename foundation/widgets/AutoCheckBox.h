// A check box whose setText elides the text to the width it has at that
// moment (room for the indicator kept) with the full text as tool tip. It
// keeps no copy: call setText again after a resize.
#pragma once

#include "foundation/BrennixExport.h"

#include <QCheckBox>

class BRENNIX_EXPORT AutoCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit AutoCheckBox(QWidget* parent = nullptr);
    // The text is shown unshortened until setText is called.
    explicit AutoCheckBox(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
};

// A push button whose setText elides the text to the width it has at that
// moment, with the full text as tool tip. It keeps no copy: call setText
// again after a resize.
#pragma once

#include "foundation/BrennixExport.h"

#include <QPushButton>

class BRENNIX_EXPORT AutoPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit AutoPushButton(QWidget* parent = nullptr);
    explicit AutoPushButton(const QString& text, QWidget* parent = nullptr);
    AutoPushButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
};

// A push button styled as a link: style sheets select it by the property
// "uitype" = "LinkButton", and it shows the pointing hand under the mouse.
#pragma once

#include "foundation/BrennixExport.h"

#include <QPushButton>

namespace DURID {

class BRENNIX_EXPORT LinkButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LinkButton(QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace DURID

// A push button that publishes its enabled and visible state as the "State"
// and "ViState" properties for style sheets, and whose setText elides the
// text to its width at that moment (no refit on resize).
#pragma once

#include "foundation/BrennixExport.h"

#include <QPushButton>

namespace DURID {

class BRENNIX_EXPORT StatePushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit StatePushButton(QWidget* parent = nullptr);

    void setText(const QString& text);
    // Re-polishes so a style sheet sees changed properties.
    void Styled();

protected:
    void changeEvent(QEvent* event) override;

private:
    void UpdateProperty(const char* name, const char* value);
    void UpdateProperty(const char* name, int value);
    void UpdateProperty(const char* name, bool value);
};

} // namespace DURID

/*
 * Looks the colour up through a new Customization on every call, keeping no copy.
 */
#include "framework/UxColors.h"

#include "foundation/Customization.h"

namespace DURID {
namespace UxColors {

QColor contrastForeground()
{
    return Customization().GetUxColor(QStringLiteral("UX_ContrastForeground"), QColor(Qt::black));
}

} // namespace UxColors
} // namespace DURID

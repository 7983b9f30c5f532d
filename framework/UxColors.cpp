#include "framework/UxColors.h"

#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"

namespace DURID {
namespace UxColors {

// Reads the application folder's "custom.ini" as the installation
// customization does; replaced by DURID::Customization once it is in the tree.
QColor contrastForeground()
{
    IniSettings custom(VADEvuzore::GetModuleFileInformations() + QStringLiteral("/custom.ini"), "UTF8");
    const QString key = QStringLiteral("UxColor/UX_ContrastForeground");
    if (!custom.contains(key))
        return QColor(Qt::black);
    QColor colour;
    colour.setNamedColor(custom.text(key));
    return colour;
}

} // namespace UxColors
} // namespace DURID

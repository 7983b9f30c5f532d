/*
 * Overrides a single drawing step of the proxied style and leaves the rest to it.
 */
#include "framework/CustomTabStyle.h"

#include <QPainter>

namespace DURID {

CustomTabStyle::CustomTabStyle()
    : QProxyStyle(static_cast<QStyle*>(nullptr))
{
}

void CustomTabStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                  const QPalette& palette, bool enabled, const QString& text,
                                  QPalette::ColorRole textRole) const
{
    Q_UNUSED(flags);
    painter->save();
    painter->translate(1, 0);
    // The caller's alignment flags are dropped; save() and restore() keep the shift from reaching
    // later drawing.
    QProxyStyle::drawItemText(painter, rect, Qt::AlignCenter, palette, enabled, text, textRole);
    painter->restore();
}

} // namespace DURID

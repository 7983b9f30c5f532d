// The proxy style of the page tab bar: tab texts always centred, one pixel to
// the right.
#pragma once

#include "foundation/BrennixExport.h"

#include <QProxyStyle>

namespace DURID {

class BRENNIX_EXPORT CustomTabStyle : public QProxyStyle
{
    Q_OBJECT
public:
    CustomTabStyle();

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

} // namespace DURID

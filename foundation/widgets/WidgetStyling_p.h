// Helpers shared by the basic widgets: the shortened text with its tool tip,
// the style-sheet background of a subclass, and the "State"/"ViState"
// properties that style sheets select on.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>

namespace Brennix {

// The text a text-fitting member shows: when cut, the text elided to width
// with the full text as tool tip; otherwise the text and no tip.
inline QString fitWithToolTip(QWidget* widget, const QString& text, bool cut, int width,
                              Qt::TextElideMode mode = Qt::ElideRight)
{
    widget->setToolTip(cut ? text : QString());
    return cut ? widget->fontMetrics().elidedText(text, mode, width) : text;
}

// Style sheets give a plain subclass neither background nor border unless it
// paints the widget primitive itself.
inline void paintStyledBackground(QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

// Makes a style sheet see a changed dynamic property.
inline void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

inline void setStyledProperty(QWidget* widget, const char* name, const QVariant& value)
{
    widget->setProperty(name, value);
    repolish(widget);
}

// On an enabled-state change: "State" is "Enabled"/"Disabled", "ViState"
// "vmsvisible"/"vmsdisvisible".
inline void updateStateProperties(QWidget* widget)
{
    setStyledProperty(widget, "State", widget->isEnabled() ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
    setStyledProperty(widget, "ViState", widget->isVisible() ? QStringLiteral("vmsvisible") : QStringLiteral("vmsdisvisible"));
}

} // namespace Brennix

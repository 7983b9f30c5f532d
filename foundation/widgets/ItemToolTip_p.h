// The tool tip of the text-fitting item views: the item's text when it does
// not fit, shown from the view's tool-tip event so the model is never written.
#pragma once

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>

namespace Brennix {

// True when the tip was shown; false leaves the event to the view, which
// shows the model's own tool tip, if any.
inline bool showCutTextToolTip(QAbstractItemView* view, const QHelpEvent* event, const QString& text, int space)
{
    if (view->fontMetrics().horizontalAdvance(text) + 10 < space)
        return false;
    QToolTip::showText(event->globalPos(), text, view->viewport());
    return true;
}

inline int iconWidth(const QAbstractItemView* view)
{
    return qMax(0, view->iconSize().width());
}

} // namespace Brennix

// A fading hint beside a field ("the old password is empty"): pop() places it
// above, below, left of, over or right of an anchor, shows it for a while and
// lets it fade out and delete itself. It never takes the keyboard focus.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/Orientation.h"

#include <QFont>
#include <QLabel>
#include <QTimer>

namespace DURID {

class BRENNIX_EXPORT ToastLabel : public QLabel
{
    Q_OBJECT
public:
    // Does nothing without an anchor. The toast is a window owned by the
    // anchor's parent; it shows text in fontSize points for interval ms.
    static void pop(QWidget* anchor, const QString& text, DURID::Orientation orientation,
                    int fontSize, int interval);

    // Places the toast beside the anchor (0 above, 2 below, 3 left, 4 over,
    // anything else right), shows it and fades it in. An anchor without a
    // parent leaves the toast hidden.
    void popup(QWidget* anchor, const QString& text, DURID::Orientation orientation);
    // Shows the toast where it is, fading in over 500 ms.
    void popup();

    void setFontSize(int pointSize);
    int getFontSize() const;
    void setBold(bool bold);
    bool bold() const;
    // Pixels added on each side of the text; applied at the next text.
    void setFontMargin(int horizontal, int vertical);
    // Restarts the display timer with the new interval.
    void setTimerInterval(int ms);
    int getTimerInterval() const;

protected:
    explicit ToastLabel(QWidget* parent = nullptr);
    explicit ToastLabel(const QString& text, QWidget* parent = nullptr);

    void paintEvent(QPaintEvent* event) override;

protected slots:
    // Sizes the toast to the text and its margins.
    void setText(QString text);

private slots:
    // The display time is over: fade out, then close (and so delete).
    void updateRender();

private:
    // Raises, shows and fades in from transparent over ms.
    void showFading(int ms);

    QTimer m_timer;
    QFont m_font;
    int m_horizontalMargin = 0;
    int m_verticalMargin = 0;
};

} // namespace DURID

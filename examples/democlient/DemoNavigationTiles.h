// The home page's row of navigation tiles: one big tile per page, which opens
// it in the main window.
#pragma once

#include <QWidget>

namespace DURID {
class PageMainWindow;
}

class DemoNavigationTiles : public QWidget
{
    Q_OBJECT
public:
    DemoNavigationTiles(DURID::PageMainWindow* window, QWidget* parent);

    // A glyph of the icon font drawn as a tile's picture.
    static QPixmap glyph(QChar glyph, const QColor& colour, int side);
};

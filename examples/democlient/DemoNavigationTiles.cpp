/*
 * Builds a row of picture buttons from a small table and draws their pictures from the icon font.
 * The page id is also the button's id, so the id carried by clicked() goes straight to
 * OnPageOpened(). A further tile takes only another row in the table.
 */
#include "DemoNavigationTiles.h"

#include "DemoPages.h"

#include "foundation/IconHelper.h"
#include "framework/PageMainWindow.h"
#include "widgets/NavigationButton.h"

#include <QHBoxLayout>
#include <QPainter>

DemoNavigationTiles::DemoNavigationTiles(DURID::PageMainWindow* window, QWidget* parent)
    : QWidget(parent)
{
    struct Tile
    {
        ushort glyph;
        const char* colour;
        const char* caption;
        int page;
    };
    const Tile tiles[] = {
        {0xf03d, "#3e9bff", "Live camera", DemoVideo},
        {0xf1de, "#3cc46b", "Controls", DemoControls},
        {0xf0f3, "#f0b429", "Notices", DemoNotices},
        {0xf013, "#d7dde4", "Settings", DemoSettings},
    };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    for (const Tile& entry : tiles) {
        auto* tile = new NavigationButton(this);
        tile->setObjectName(QStringLiteral("tile%1").arg(entry.page));
        tile->setFixedSize(tile->sizeHint());
        tile->setIcon(glyph(QChar(entry.glyph), QColor(QLatin1String(entry.colour)), 70));
        tile->setMainText(QString::fromLatin1(entry.caption));
        tile->setButtonID(entry.page);
        tile->setCursor(Qt::PointingHandCursor);
        // The window is the connection's context, so the connection ends with it and the captured
        // pointer is not used afterwards.
        connect(tile, &NavigationButton::clicked, window, [window](int id) { window->OnPageOpened(id); });
        layout->addWidget(tile);
    }
    layout->addStretch();
}

// Draws the character centred on a transparent square of side pixels.
QPixmap DemoNavigationTiles::glyph(QChar glyph, const QColor& colour, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = IconHelper::Instance()->GetIconFont();
    // Three quarters of the side leave a margin around the glyph. Multiplying first matters in
    // whole numbers: 70 * 3 / 4 is 52, whereas 3 / 4 alone would be 0.
    font.setPixelSize(side * 3 / 4);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(glyph));
    return pixmap;
}

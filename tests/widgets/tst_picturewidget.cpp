// pictureWidget: the delete button on hover once enabled, the check box, and
// which pixmap the tile shows and reports.
#include "support/BrennixTest.h"

#include "widgets/pictureWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Checks a pictureWidget through its child widgets, which are looked up by object name, so those
// names are part of what the tests depend on. Solid-colour pixmaps tell the picture sources apart,
// and they are compared as images because QPixmap has no equality operator. Enter and leave events
// are sent straight to the tile, so hovering does not depend on where the real pointer is.
QPixmap filled(QColor colour)
{
    QPixmap pixmap(40, 30);
    pixmap.fill(colour);
    return pixmap;
}

void hover(QWidget& widget, bool enter)
{
    QEvent event(enter ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

QImage shown(pictureWidget& tile)
{
    const QPixmap* pixmap = tile.findChild<QLabel*>(QStringLiteral("labelPic"))->pixmap();
    // A label without a pixmap gives a null image, which differs from a filled one, so the
    // comparison fails instead of dereferencing null.
    return pixmap ? pixmap->toImage() : QImage();
}

} // namespace

class tst_PictureWidget : public QObject
{
    Q_OBJECT
private slots:
    void deleteButtonOnHover();
    void checkBox();
    void pixmaps();
};

void tst_PictureWidget::deleteButtonOnHover()
{
    pictureWidget tile;
    tile.setPicId(12);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    auto* button = tile.findChild<QPushButton*>(QStringLiteral("m_deleteBtn"));
    QVERIFY(button);
    // Until deleteBtn(true) is called, hovering must not bring up the button.
    hover(tile, true);
    QVERIFY(!button->isVisible());
    hover(tile, false);

    tile.deleteBtn(true);
    tile.resize(150, 200);
    hover(tile, true);
    QVERIFY(button->isVisible());
    // The 13-pixel button sits in the top right corner: 150 - 13 = 137.
    QCOMPARE(button->geometry(), QRect(137, 0, 13, 13));
    QSignalSpy deleted(&tile, &pictureWidget::deletePic);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().first().toInt(), 12);
    hover(tile, false);
    QVERIFY(!button->isVisible());

    hover(tile, true);
    // Disabling must hide the button at once, without waiting for a leave event.
    tile.deleteBtn(false);
    QVERIFY(!button->isVisible());
}

void tst_PictureWidget::checkBox()
{
    pictureWidget tile;
    tile.setPicId(3);
    tile.setPixmap(filled(Qt::red));
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    auto* box = tile.findChild<QCheckBox*>(QStringLiteral("checkBox"));
    QVERIFY(!box->isVisible());
    tile.select(true);
    QVERIFY(box->isVisible());

    QSignalSpy state(&tile, &pictureWidget::checkState);
    // The signal passes a pointer, so the lambda copies the pixmap during the emission and the
    // comparison does not rely on the pointer staying valid.
    QPixmap reported;
    connect(&tile, &pictureWidget::checkState, this,
            [&reported](int, int, QPixmap* pixmap, pictureWidget*) { reported = *pixmap; });
    tile.setChecked(true);
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.first().at(0).toInt(), 3);
    QCOMPARE(state.first().at(1).toInt(), int(Qt::Checked));
    QCOMPARE(state.first().at(3).value<pictureWidget*>(), &tile);
    QCOMPARE(reported.toImage(), filled(Qt::red).toImage());
    QCOMPARE(tile.getcheckboxstate(), Qt::Checked);

    // Unchecks, and leaves a shown box shown.
    tile.select(false);
    QVERIFY(box->isVisible());
    QCOMPARE(tile.getcheckboxstate(), Qt::Unchecked);
    tile.setCheckState(true);
    QCOMPARE(tile.getcheckboxstate(), Qt::Checked);
}

void tst_PictureWidget::pixmaps()
{
    pictureWidget tile;
    tile.setDefaultPixmap(filled(Qt::gray));
    QCOMPARE(shown(tile), filled(Qt::gray).toImage());
    tile.setPixmap(filled(Qt::blue));
    QCOMPARE(shown(tile), filled(Qt::blue).toImage());
    tile.clearPixmap();
    QCOMPARE(shown(tile), filled(Qt::gray).toImage());
    // Clearing changes what is shown, not what is stored: the label is back to grey while
    // getPixmap still returns the blue one.
    QCOMPARE(tile.getPixmap().toImage(), filled(Qt::blue).toImage());

    auto* info = tile.findChild<QLabel*>(QStringLiteral("labelInfo"));
    // This tile is never shown, so isVisible() would be false in any case; isHidden() reflects the
    // label's own state.
    QVERIFY(info->isHidden());
    tile.setInfo(QStringLiteral("2026-01-05 10:15"));
    QVERIFY(!info->isHidden());
    QCOMPARE(tile.getInfo(), QStringLiteral("2026-01-05 10:15"));
    int data = 0;
    tile.setData(&data);
    QCOMPARE(tile.getData(), static_cast<void*>(&data));
}

BRENNIX_TEST_MAIN_QAPP(tst_PictureWidget)
#include "tst_picturewidget.moc"

// The sliders bound to a LineEditByLimit: a click jumps to the clicked place
// in either orientation with one sliderReleased(), a drag does not jump, the
// wheel changes nothing, and slider and edit follow each other both ways
// without the edit being rewritten under the user's hands.
#include "support/BrennixTest.h"

#include "widgets/LineEditByLimit.h"
#include "widgets/ZySliderWithEdit.h"
#include "widgets/ZySliderWithEdit_v2.h"

#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A slider and its edit in one window, the edit with the focus.
template <typename Slider>
struct Form
{
    // Declared first because the initialisers below pass its address as the parent. The window
    // owns the three children, so the raw pointers need no delete.
    QWidget window;
    Slider* slider = new Slider(&window);
    LineEditByLimit* edit = new LineEditByLimit(&window);
    // Somewhere for the focus to go, so that editing can be finished by leaving the edit.
    QLineEdit* other = new QLineEdit(&window);

    Form()
    {
        slider->setOrientation(Qt::Horizontal);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(slider);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
    }
    bool editFocused()
    {
        // A widget has the keyboard focus only in an active window. Callers verify the result,
        // because without real focus leaveEdit() would finish nothing.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        edit->setFocus();
        return QTest::qWaitFor([this]() { return edit->hasFocus(); });
    }
    void leaveEdit()
    {
        // Losing the focus is what makes a QLineEdit report editingFinished(). A failure of the
        // check below returns only from this helper; the calling test runs on.
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
    }
};

void typeText(QWidget* widget, const QString& text)
{
    // One press and release per character, with the character as the event's text, so the edit
    // changes once for each: "25" passes through "2".
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class tst_ZySliderWithEdit : public QObject
{
    Q_OBJECT
private slots:
    void clickJumps_data();
    void clickJumps();
    void dragDoesNotJump();
    void wheelChangesNothing();
    void sliderWritesEdit();
    void finishedEditMovesSlider_data();
    void finishedEditMovesSlider();
    void v2FollowsTypingWithoutRewriting();
    void v2SliderWritesEdit();
};

void tst_ZySliderWithEdit::clickJumps_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("released");
    QTest::newRow("middle") << Qt::Horizontal << false << QSize(200, 20) << 0 << 100 << 0 << QPoint(100, 10) << 50 << 1;
    // 67 * 100 / 200 is 33.5, and the integer division gives 33, not 34.
    QTest::newRow("truncated") << Qt::Horizontal << false << QSize(200, 20) << 0 << 100 << 0 << QPoint(67, 10) << 33 << 1;
    // 150 * 100 / 200 is 75 steps above the minimum of -50, hence 25.
    QTest::newRow("negative range") << Qt::Horizontal << false << QSize(200, 20) << -50 << 50 << -50 << QPoint(150, 10) << 25 << 1;
    // Pixel 50 is a quarter of the way, 25, counted from the right end: 100 - 25 = 75.
    QTest::newRow("inverted") << Qt::Horizontal << true << QSize(200, 20) << 0 << 100 << 0 << QPoint(50, 10) << 75 << 1;
    // y grows downwards while the value grows upwards, so a quarter from the top is 75.
    QTest::newRow("vertical, minimum at the bottom") << Qt::Vertical << false << QSize(20, 200) << 0 << 100 << 0 << QPoint(10, 50) << 75 << 1;
    QTest::newRow("vertical inverted") << Qt::Vertical << true << QSize(20, 200) << 0 << 100 << 0 << QPoint(10, 50) << 25 << 1;
    // The base reports the release of its pressed handle; the slider adds none.
    QTest::newRow("on the handle") << Qt::Horizontal << false << QSize(200, 20) << 0 << 100 << 50 << QPoint(100, 10) << 50 << 1;
    // (-1, -1): the right end of the handle, off its centre, so it jumps too.
    QTest::newRow("off the handle's centre") << Qt::Horizontal << false << QSize(200, 20) << 0 << 100 << 50 << QPoint(-1, -1) << -1 << 1;
    // What the base makes of a press on nothing is its own affair (-1: not compared).
    QTest::newRow("no length") << Qt::Horizontal << false << QSize(0, 0) << 0 << 100 << 30 << QPoint(0, 0) << 30 << -1;
}

void tst_ZySliderWithEdit::clickJumps()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(bool, inverted);
    QFETCH(QSize, size);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, start);
    QFETCH(QPoint, click);
    QFETCH(int, value);
    QFETCH(int, released);
    ZySliderWithEdit slider;
    slider.setOrientation(orientation);
    slider.setInvertedAppearance(inverted);
    slider.setRange(min, max);
    // After setRange(), because setValue() clamps to the current range: with the default one, a
    // start of -50 would become 0.
    slider.setValue(start);
    slider.setFixedSize(size);
    slider.show();
    // A slider without length is never exposed; its events still arrive.
    if (!size.isEmpty())
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
    if (click == QPoint(-1, -1)) {
        // Where the handle ends depends on the style, so the click is worked out at run time.
        // QSlider's own initStyleOption() is protected, so the option is filled in by hand; the
        // direction fields keep their defaults, which fits this horizontal, uninverted row.
        QStyleOptionSlider option;
        option.initFrom(&slider);
        option.orientation = slider.orientation();
        option.minimum = slider.minimum();
        option.maximum = slider.maximum();
        option.sliderPosition = option.sliderValue = slider.value();
        const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
        click = QPoint(handle.right() - 1, handle.center().y());
        // The same integer arithmetic as the fixed rows: a click at x 105 of 200 gives 105 * 100 /
        // 200 + 0 = 52.
        value = click.x() * (max - min) / size.width() + min;
        // Guards the row's purpose. With a very narrow handle the click could be at x 101, which
        // still gives 50, and a jump could not be told from no jump.
        QVERIFY(value != start);
    }
    QSignalSpy releasedSpy(&slider, &QSlider::sliderReleased);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, click);
    QCOMPARE(slider.value(), value);
    if (released >= 0)
        QCOMPARE(releasedSpy.count(), released);
}

void tst_ZySliderWithEdit::dragDoesNotJump()
{
    ZySliderWithEdit slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.setFixedSize(200, 20);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QSignalSpy released(&slider, &QSlider::sliderReleased);
    // Value 50 of 100 puts the handle's centre at about x 100, so this press takes hold of the
    // handle.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    // A move has no button of its own, so it passes NoButton first and the held left button in the
    // set of pressed ones.
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 10), slider.mapToGlobal(QPoint(150, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    const int dragged = slider.value();
    // The exact value depends on the width of the style's handle, so only the direction is
    // checked.
    QVERIFY(dragged > 50);
    // Let go somewhere else: the value stays where the drag left it.
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QCOMPARE(slider.value(), dragged);
    QCOMPARE(released.count(), 1);
    // The next plain click jumps again.
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    // 20 * 100 / 200 = 10. The release above was at the same place, so a jump at the end of the
    // drag would have shown this value there, and a drag state left behind would prevent it here.
    QCOMPARE(slider.value(), 10);
}

void tst_ZySliderWithEdit::wheelChangesNothing()
{
    ZySliderWithEdit slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(40);
    slider.resize(200, 20);
    // An angle delta of 120 is one notch. The value starts away from both ends, so a step either
    // way would show.
    QWheelEvent wheel(QPointF(100, 10), QPointF(slider.mapToGlobal(QPoint(100, 10))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &wheel);
    QCOMPARE(slider.value(), 40);
}

void tst_ZySliderWithEdit::sliderWritesEdit()
{
    Form<ZySliderWithEdit> form;
    form.slider->setRange(0, 100);
    form.slider->setValue(20);
    form.slider->setBoundEdit(form.edit);
    // Binding alone writes the current value; no change of the slider is needed first.
    QCOMPARE(form.edit->text(), QStringLiteral("20"));
    form.slider->setValue(64);
    QCOMPARE(form.edit->text(), QStringLiteral("64"));
    form.slider->setRange(0, 50);
    // The smaller range clamps 64 to 50, and the edit has to follow that change as it does a
    // setValue().
    QCOMPARE(form.slider->value(), 50);
    QCOMPARE(form.edit->text(), QStringLiteral("50"));
    form.slider->setSliderAndEditEnabled(false);
    QVERIFY(!form.edit->isEnabled());
    form.slider->setSliderAndEditVisible(false);
    QVERIFY(form.edit->isHidden());
}

void tst_ZySliderWithEdit::finishedEditMovesSlider_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("released");
    QTest::newRow("inside") << "70" << 70 << "70" << 1;
    // Runs against a range of 10 to 100 with the slider at 40: 500 is clamped to 100, and the edit
    // is rewritten to match.
    QTest::newRow("above the range") << "500" << 100 << "100" << 1;
    QTest::newRow("below the range") << "3" << 10 << "10" << 1;
    // Finishing with the value the slider already has must not report a release.
    QTest::newRow("unchanged") << "40" << 40 << "40" << 0;
}

void tst_ZySliderWithEdit::finishedEditMovesSlider()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(int, released);
    Form<ZySliderWithEdit> form;
    form.slider->setRange(10, 100);
    form.slider->setValue(40);
    form.slider->setBoundEdit(form.edit);
    QVERIFY(form.editFocused());
    // Typing then replaces the "40" that binding wrote instead of adding to it.
    form.edit->selectAll();
    QSignalSpy releasedSpy(form.slider, &QSlider::sliderReleased);
    typeText(form.edit, typed);
    // This slider ignores the text until editing is finished; the v2 below follows each character.
    QCOMPARE(form.slider->value(), 40);
    form.leaveEdit();
    QCOMPARE(form.slider->value(), value);
    QCOMPARE(form.edit->text(), shown);
    QCOMPARE(releasedSpy.count(), released);
}

void tst_ZySliderWithEdit::v2FollowsTypingWithoutRewriting()
{
    Form<ZySliderWithEdit_v2> form;
    form.slider->setRange(0, 1000);
    form.slider->setBoundEdit(form.edit);
    QVERIFY(form.editFocused());
    form.edit->selectAll();
    typeText(form.edit, QStringLiteral("25"));
    QCOMPARE(form.slider->value(), 25);
    // Typing in front of the number: the caret stays where the user types.
    form.edit->setCursorPosition(0);
    typeText(form.edit, QStringLiteral("1"));
    QCOMPARE(form.edit->text(), QStringLiteral("125"));
    // Had the slider written its value back, setText() would have put the caret at the end,
    // position 3.
    QCOMPARE(form.edit->cursorPosition(), 1);
    QCOMPARE(form.slider->value(), 125);
    // setText() also clears a QLineEdit's undo history, so undo works here only if the typed text
    // was never rewritten. The slider follows the undone text too.
    form.edit->undo();
    QCOMPARE(form.edit->text(), QStringLiteral("25"));
    QCOMPARE(form.slider->value(), 25);
}

void tst_ZySliderWithEdit::v2SliderWritesEdit()
{
    Form<ZySliderWithEdit_v2> form;
    form.slider->setRange(0, 100);
    form.slider->setBoundEdit(form.edit);
    form.slider->setValue(30);
    QCOMPARE(form.edit->text(), QStringLiteral("30"));
    form.slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(form.edit->text(), QString::number(form.slider->value()));
    // The default page step of 10 takes 30 to 40.
    QCOMPARE(form.slider->value(), 40);
    // Here plain setVisible() takes the edit along, where the first slider has
    // setSliderAndEditVisible() for it.
    form.slider->setVisible(false);
    QVERIFY(form.edit->isHidden());
}

BRENNIX_TEST_MAIN_QAPP(tst_ZySliderWithEdit)
#include "tst_zysliderwithedit.moc"

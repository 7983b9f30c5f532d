// DURID::ToastLabel: placement beside the anchor, life time, sizing and focus.
#include "support/BrennixTest.h"
#include "support/XServer.h"

#include "foundation/VADEvuzore.h"
#include "framework/notices/ToastLabel.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// Opens the protected constructor for the sizing cases.
class Toast : public DURID::ToastLabel
{
public:
    Toast() : DURID::ToastLabel(nullptr) {}
};

// Finds the toast through the anchor's form, whose descendant it becomes when popped. Children are
// listed in the order they were added, so among sibling toasts the last is the newest. Null means
// none was made.
DURID::ToastLabel* toastOf(QWidget* parent)
{
    const QList<DURID::ToastLabel*> toasts = parent->findChildren<DURID::ToastLabel*>();
    return toasts.isEmpty() ? nullptr : toasts.last();
}

} // namespace

// Every case starts from a fresh form with one field as the anchor. The toasts time and delete
// themselves, so cases that watch one to its end hold it in a QPointer, which turns null on
// deletion.
class tst_ToastLabel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void popWithoutAnchorDoesNothing();
    void placement_data();
    void placement();
    void visibleForItsIntervalThenFades();
    void anchorWithoutParentIsNeverShown();
    void marginsWidenTheToast();
    void fontSettings();
    void keepsTheFocusInTheField();
    void grab();

private:
    QWidget* m_form = nullptr;
    QLineEdit* m_field = nullptr;
};

// Places the form away from the screen's corner, so that a toast has room on all four sides of the
// field. The wait matters because placement() works with global positions, which need a shown
// window.
void tst_ToastLabel::init()
{
    m_form = new QWidget;
    m_form->setGeometry(120, 90, 420, 260);
    m_field = new QLineEdit(m_form);
    m_field->setGeometry(150, 110, 160, 26);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void tst_ToastLabel::cleanup()
{
    // Takes the field along, and with it a toast still open, since toasts are found among the
    // form's descendants. One popped for 3000 ms would otherwise last into the next case.
    delete m_form;
    m_form = nullptr;
}

void tst_ToastLabel::popWithoutAnchorDoesNothing()
{
    // A toast is a window of its own, so one made in spite of the null anchor would raise this
    // count.
    const int before = QApplication::topLevelWidgets().size();
    DURID::ToastLabel::pop(nullptr, QStringLiteral("ignored"), DURID::OrientationTop, 12, 3000);
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
}

void tst_ToastLabel::placement_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("0 above") << 0;
    QTest::newRow("1 right") << 1;
    QTest::newRow("2 below") << 2;
    QTest::newRow("3 left") << 3;
    QTest::newRow("4 over") << 4;
    // Neither 7 nor -1 is one of the placements 0 to 4; such values must end up on the right, like
    // 1.
    QTest::newRow("7 right") << 7;
    QTest::newRow("-1 right") << -1;
}

void tst_ToastLabel::placement()
{
    QFETCH(int, orientation);
    DURID::ToastLabel::pop(m_field, QStringLiteral("The old password is empty"),
                           DURID::Orientation(orientation), 12, 3000);
    DURID::ToastLabel* toast = toastOf(m_form);
    QVERIFY(toast);
    QVERIFY(toast->isVisible());
    QVERIFY(toast->isWindow());
    QCOMPARE(toast->getFontSize(), 12);
    QCOMPARE(toast->getTimerInterval(), 3000);

    // The field's position is relative to the form, so the form has to map it. With the form at
    // (120, 90) and the field at (150, 110) in it, the anchor is at (270, 200).
    const QPoint a = m_form->mapToGlobal(m_field->pos());
    const QSize as = m_field->size(), ts = toast->size();
    QPoint expected;
    // The toast's size follows its text, so the expected place is worked out from the size it
    // really got. For an anchor at (270, 200) of 160x26, right is (431, 200) and below is (270,
    // 227); a toast 16 high laid over the field is at (271, 205).
    switch (orientation) {
    case 0: expected = QPoint(a.x(), a.y() - ts.height() - 1); break;
    case 2: expected = QPoint(a.x(), a.y() + as.height() + 1); break;
    case 3: expected = QPoint(a.x() - ts.width() - 1, a.y()); break;
    case 4: expected = QPoint(a.x() + 1, a.y() + (as.height() - ts.height()) / 2); break;
    default: expected = QPoint(a.x() + as.width() + 1, a.y()); break;
    }
    QCOMPARE(toast->pos(), expected);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. With the field at y
    // 200 the toast ends at 198 and row 199 stays free.
    if (orientation == 0)
        QCOMPARE(toast->geometry().bottom(), a.y() - 2); // one free pixel row above the field
}

// Follows one toast through its life with an interval of 400 ms: a probe looks at it at 300 ms, a
// wait catches the start of the fade, and a second wait the deletion. The upper limits are wide
// for slow machines; the lower ones carry the timing.
void tst_ToastLabel::visibleForItsIntervalThenFades()
{
    QElapsedTimer clock;
    clock.start();
    DURID::ToastLabel::pop(m_field, QStringLiteral("hint"), DURID::OrientationTop, 12, 400);
    QPointer<DURID::ToastLabel> toast = toastOf(m_form);
    QVERIFY(toast);
    // Faded in (50 ms) and fully there when a timer due before its interval
    // ends fires.
    bool fullyThere = false;
    QTimer probe;
    probe.setSingleShot(true);
    // A coarse timer may be off by some per cent; the probe has to fire between the end of the
    // fade-in and the 400 ms of the interval.
    probe.setTimerType(Qt::PreciseTimer);
    connect(&probe, &QTimer::timeout, this, [&]() {
        fullyThere = toast && toast->isVisible() && toast->windowOpacity() == 1.0;
    });
    probe.start(300);
    // Fading from its interval on, for a second, then deleted.
    QVERIFY(QTest::qWaitFor([&]() { return !toast || (probe.remainingTime() < 0 && toast->windowOpacity() < 1.0); },
                            30000));
    QVERIFY(fullyThere);
    // 380 is the interval of 400 ms less 5 per cent, the amount by which a coarse timer may come
    // early.
    QVERIFY2(clock.elapsed() >= 380, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(toast && toast->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!toast, 30000);
    // Interval and fade add up to 1400 ms; the check leaves 100 ms of slack below that.
    QVERIFY2(clock.elapsed() >= 1300, qPrintable(QString::number(clock.elapsed())));
}

// Without a parent to search, the toast is found as the one top-level widget that was not there
// before the call. It must exist, stay hidden, and still go away by itself after its 100 ms.
void tst_ToastLabel::anchorWithoutParentIsNeverShown()
{
    QWidget lonely;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const QSet<QWidget*> before(windows.begin(), windows.end());
    DURID::ToastLabel::pop(&lonely, QStringLiteral("unseen"), DURID::OrientationRight, 12, 100);
    QPointer<DURID::ToastLabel> toast;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!before.contains(widget))
            toast = qobject_cast<DURID::ToastLabel*>(widget);
    QVERIFY(toast);
    QVERIFY(!toast->isVisible());
    // It still ends and deletes itself.
    QTRY_VERIFY_WITH_TIMEOUT(!toast, 3000);
}

void tst_ToastLabel::marginsWidenTheToast()
{
    Toast toast;
    toast.setFontSize(12);
    toast.popup(m_field, QStringLiteral("abc"), DURID::OrientationBottom);
    const QSize plain = toast.size();
    toast.setFontMargin(10, 4);
    QCOMPARE(toast.size(), plain); // applied at the next text
    toast.popup(m_field, QStringLiteral("abc"), DURID::OrientationBottom);
    // Margins count on both sides: 10 left and right add 20 to the width, 4 above and below add 8
    // to the height.
    QCOMPARE(toast.size(), plain + QSize(20, 8));
    QFont font = toast.font();
    font.setPointSize(12);
    const QFontMetrics metrics(font);
    // Without margins the toast is exactly as large as its text in its own font at 12 points, so
    // the widening above comes from the margins alone.
    QCOMPARE(plain, QSize(metrics.horizontalAdvance(QStringLiteral("abc")), metrics.height()));
}

void tst_ToastLabel::fontSettings()
{
    Toast toast;
    toast.setBold(true);
    QVERIFY(toast.bold());
    // 75 is QFont::Bold and 50 below is QFont::Normal on the scale from 0 to 99.
    QCOMPARE(toast.font().weight(), 75);
    toast.setBold(false);
    QVERIFY(!toast.bold());
    QCOMPARE(toast.font().weight(), 50);
    toast.setFontSize(15);
    QCOMPARE(toast.getFontSize(), 15);
    QCOMPARE(toast.font().pointSize(), 15);
    toast.setTimerInterval(2500);
    QCOMPARE(toast.getTimerInterval(), 2500);
}

void tst_ToastLabel::keepsTheFocusInTheField()
{
    m_form->activateWindow();
    m_field->setFocus();
    // Activation comes back from the window system later, so the focus is waited for before the
    // toast is popped.
    QTRY_COMPARE(QApplication::focusWidget(), m_field);
    DURID::ToastLabel::pop(m_field, QStringLiteral("The old password is empty"), DURID::OrientationRight, 12, 3000);
    DURID::ToastLabel* toast = toastOf(m_form);
    QVERIFY(toast->isVisible());
    // What window managers go by: no activation on show, no focus on click.
    QVERIFY(toast->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(toast->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QCOMPARE(toast->focusPolicy(), Qt::NoFocus);
    // The attributes above are checked on every platform; from here on the case needs a window
    // system that respects them.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("the offscreen platform activates every window it shows");
    QVERIFY(QTest::qWaitForWindowExposed(toast));
    BrennixTest::settleWindowSystem();
    QCOMPARE(QApplication::activeWindow(), m_form);
    QCOMPARE(QApplication::focusWidget(), m_field);
    // The key goes to whatever has the focus rather than to the field by name, so it arrives in
    // the field only if the toast left the focus there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    QCOMPARE(m_field->text(), QStringLiteral("x"));
}

void tst_ToastLabel::grab()
{
    DURID::ToastLabel::pop(m_field, QStringLiteral("The old password is empty"), DURID::OrientationBottom, 12, 3000);
    DURID::ToastLabel* toast = toastOf(m_form);
    QTRY_COMPARE(toast->windowOpacity(), 1.0);
    // grab() paints the widget itself, without the window's opacity, so the alpha checked below
    // comes from the toast's own background.
    const QImage image = toast->grab().toImage();
    BrennixTest::grabToPng(toast, QStringLiteral("toast"));
    // Translucent black behind red text.
    const QColor corner = image.pixelColor(image.width() / 2, 1);
    QVERIFY(corner.red() < 40 && corner.alpha() > 100);
}

// Focus is a matter of the window system: a real one of its own.
BRENNIX_TEST_MAIN_X11(tst_ToastLabel)
#include "tst_toastlabel.moc"

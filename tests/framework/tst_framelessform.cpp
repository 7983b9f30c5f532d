/*
 * Drives a frameless window, its title bar and the mask over its main window through real widgets,
 * and reads the outcome back from geometry, window state, layout and painted pixels. Input goes in
 * as mouse events sent straight to a widget or as clicks on title-bar buttons found by object
 * name; the form acts on them, and the test then looks at the form or the mask. The mask tests
 * share one order: the main window and its mask come first, then a form with that window as
 * parent, which must opt in before it is shown. State that outlives a single form, such as the
 * installation's colour file and the application style sheet, is put back by the test that sets
 * it.
 */
#include "support/BrennixTest.h"

#include "foundation/VADEvuzore.h"
#include "framework/FrameLessTitleBar.h"
#include "framework/FramelessForm.h"
#include "framework/MainWindowMask.h"

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

using DURID::FramelessForm;
using DURID::FrameLessTitleBar;
using DURID::MainWindowMask;

namespace {

// Reaches the protected window actions the title bar runs.
class Form : public FramelessForm
{
public:
    // The defaults matter to the tests: with a parent and no flags the form is an embedded child,
    // not a window.
    explicit Form(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags())
        : FramelessForm(parent, flags)
    {
    }
    // Takes the path past the button, so a form without the maximise hint can be maximised too.
    void maximiseOrRestore() { OnMaximize(); }
    bool masked() const { return IsGetMainMasked(); }
    // Counts the calls, so the tests can tell one per show from none or several.
    void OnDelayLoading() override { ++delayedLoads; }
    int delayedLoads = 0;
};

QPushButton* button(FramelessForm& form, const char* name)
{
    // Searches below the title bar only, so a client widget of the same name is not picked up. The
    // result is null for an unknown name, and callers do not check it.
    return form.GetTitleBar()->findChild<QPushButton*>(QLatin1String(name));
}

QLabel* titleLabel(FramelessForm& form)
{
    return form.GetTitleBar()->findChild<QLabel*>(QStringLiteral("titlelabel"));
}

// Press at local, then move the pointer by delta with the given buttons held.
void drag(QWidget* target, const QPoint& local, const QPoint& delta, Qt::MouseButtons held)
{
    // Taken once, before the press. The target moves or resizes during the drag, and mapping again
    // later would add that shift to the delta.
    const QPoint global = target->mapToGlobal(local);
    // The event's own button is the left one, while held lists all the buttons that are down; the
    // two differ when a row holds left and right together.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent move(QEvent::MouseMove, local + delta, global + delta, Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    // Reports no button as held, which ends the drag so that it cannot leak into the next one on
    // the same form.
    QMouseEvent release(QEvent::MouseButtonRelease, local + delta, global + delta, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void showAt(QWidget& widget, const QRect& geometry)
{
    widget.setGeometry(geometry);
    widget.show();
    // A failed QVERIFY returns from this helper only: the test is marked as failed, but the caller
    // carries on.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

} // namespace

// Each test builds its own widgets on the stack. Where one has a parent it is declared after that
// parent, so it is destroyed first and the parent does not try to delete it.
class tst_FramelessForm : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void buttonsFollowFlags_data();
    void buttonsFollowFlags();
    void moving_data();
    void moving();
    void resizingFromTheBorder_data();
    void resizingFromTheBorder();
    void maximiseAndRestore();
    void doubleClickOnTitleBar_data();
    void doubleClickOnTitleBar();
    void titleElidedWithToolTip_data();
    void titleElidedWithToolTip();
    void clientArea();
    void replacingTheClientWithItselfKeepsIt();
    void closeButton_data();
    void closeButton();
    void minimizeHidesAChild();
    void addButton();
    void titleDisable();
    void masksWhileShown();
    void secondFormDoesNotTakeTheMask();
    void deletedFormClearsTheMask();
    void childFormDoesNotMask();
    void highlightColourFromInstallation();
    void delayedLoadingAfterEachShow();
    void grabTitleBar();
};

void tst_FramelessForm::construction()
{
    Form form;
    QCOMPARE(form.objectName(), QStringLiteral("framelessformbase"));
    QCOMPARE(form.property("uitype").toString(), QStringLiteral("PopupWidget"));
    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form.GetMovementMode(), DURID::WindowMoveAnywhere);
    QVERIFY(!form.IsResizable());
    // The layout holds exactly two items, the bar at 0 and the client at 1; clientArea() relies on
    // the same positions.
    QCOMPARE(form.layout()->count(), 2);
    QCOMPARE(form.layout()->itemAt(0)->widget(), form.GetTitleBar());
    QVERIFY(form.GetMainWidget());
    QCOMPARE(form.GetTitleBar()->objectName(), QStringLiteral("fltitlebar"));
    QCOMPARE(form.GetTitleBar()->height(), 24);
    QCOMPARE(form.GetTitleBar()->property("uitype").toString(), QStringLiteral("TitleBar"));
    QCOMPARE(button(form, "closebutton")->focusPolicy(), Qt::NoFocus);
    // The property does not exist until the form is first maximised, so its absence differs from
    // both true and false.
    QVERIFY(!button(form, "maximizebutton")->property("MaximizeState").isValid());
    // The buttons show only images: their tool tips say what they do.
    QCOMPARE(button(form, "minimizebutton")->toolTip(), QCoreApplication::translate("QObject", "K0072_Str_MinWindow"));
    QCOMPARE(button(form, "maximizebutton")->toolTip(), QCoreApplication::translate("QObject", "K0071_strMaximize"));
    QCOMPARE(button(form, "closebutton")->toolTip(), QCoreApplication::translate("QObject", "K0070_Close"));
    QVERIFY(form.GetTitleBar()->findChild<QLabel*>(QStringLiteral("iconlabel"))->isHidden());
    // With no parent there is no main window to find.
    QCOMPARE(form.GetMainWindow(), nullptr);

    // A bar made on its own shows only the close button.
    FrameLessTitleBar bar;
    QCOMPARE(bar.GetTitleButtons(), int(FrameLessTitleBar::CloseBit));
}

void tst_FramelessForm::buttonsFollowFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("minimize");
    QTest::addColumn<bool>("maximize");
    QTest::addColumn<bool>("close");

    QTest::newRow("no hints") << int(Qt::Window) << false << false << false;
    QTest::newRow("close") << int(Qt::Window | Qt::WindowCloseButtonHint) << false << false << true;
    QTest::newRow("all three") << int(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) << true
                               << true << true;
    QTest::newRow("maximise only") << int(Qt::Window | Qt::WindowMaximizeButtonHint) << false << true << false;
}

void tst_FramelessForm::buttonsFollowFlags()
{
    QFETCH(int, flags);
    QFETCH(bool, minimize);
    QFETCH(bool, maximize);
    QFETCH(bool, close);
    Form form(nullptr, Qt::WindowFlags(flags));
    // The form is never shown here, so isVisible() would be false for each button. isHidden()
    // tells the button's own state regardless of its parents.
    QCOMPARE(!button(form, "minimizebutton")->isHidden(), minimize);
    QCOMPARE(!button(form, "maximizebutton")->isHidden(), maximize);
    QCOMPARE(!button(form, "closebutton")->isHidden(), close);
    // The mask keeps the bits of Qt's minimise, maximise and close hints, so the bar's button bits
    // must have the same values as the window flags. In the "close" row both sides are 0x08000000.
    QCOMPARE(form.GetTitleBar()->GetTitleButtons() & 0x0800C000, flags & 0x0800C000);
}

void tst_FramelessForm::moving_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("onTitleBar");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("moves");

    const int left = Qt::LeftButton;
    const int both = Qt::LeftButton | Qt::RightButton;
    // Mode 0 never moves the form, mode 1 only from the title bar and mode 2 from anywhere.
    QTest::newRow("mode 0, title bar") << 0 << true << left << false;
    QTest::newRow("mode 0, client") << 0 << false << left << false;
    QTest::newRow("mode 1, title bar") << 1 << true << left << true;
    QTest::newRow("mode 1, client") << 1 << false << left << false;
    QTest::newRow("mode 2, title bar") << 2 << true << left << true;
    QTest::newRow("mode 2, client") << 2 << false << left << true;
    // The left button must be the only one held; a second one stops the drag even where the mode
    // allows it.
    QTest::newRow("mode 2, left and right held") << 2 << false << both << false;
}

void tst_FramelessForm::moving()
{
    QFETCH(int, mode);
    QFETCH(bool, onTitleBar);
    QFETCH(int, buttons);
    QFETCH(bool, moves);

    Form form;
    // Set explicitly in each row, because a new form starts in the mode that moves from anywhere.
    form.SetMovementMode(static_cast<DURID::WindowMoveMode>(mode));
    showAt(form, QRect(100, 100, 300, 200));
    const QPoint start = form.pos();
    // Presses on children that ignore them reach the form; send to the form
    // directly at the spot.
    const QPoint spot = onTitleBar ? form.GetTitleBar()->geometry().center() : QPoint(150, 120);
    drag(&form, spot, QPoint(30, 20), Qt::MouseButtons(buttons));
    // With the window at (100, 100), a drag that counts ends at (130, 120).
    QCOMPARE(form.pos(), moves ? start + QPoint(30, 20) : start);
}

void tst_FramelessForm::resizingFromTheBorder_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");

    // 200x100 at (100,100); the window system refuses offscreen, so the form
    // resizes by hand.
    QTest::newRow("right edge") << true << QPoint(198, 50) << QPoint(40, 7) << QRect(100, 100, 240, 100);
    // Dragging a corner keeps the opposite one in place: the left edge goes from 100 to 90 and the
    // top from 100 to 80, so the size grows by the same 10 and 20 to 210 x 120.
    QTest::newRow("top-left corner") << true << QPoint(2, 2) << QPoint(-10, -20) << QRect(90, 80, 210, 120);
    // An edge follows one axis only. The 5 pixels sideways are dropped and the height goes from
    // 100 to 130.
    QTest::newRow("bottom edge") << true << QPoint(100, 97) << QPoint(5, 30) << QRect(100, 100, 200, 130);
    // Away from the border a resizable form still moves as a whole, keeping its size.
    QTest::newRow("inside drags") << true << QPoint(100, 60) << QPoint(10, 10) << QRect(110, 110, 200, 100);
    // The same press as in the first row, but without resizing it is an ordinary drag, from x 100
    // to 140.
    QTest::newRow("not resizable drags") << false << QPoint(198, 50) << QPoint(40, 0) << QRect(140, 100, 200, 100);
}

void tst_FramelessForm::resizingFromTheBorder()
{
    QFETCH(bool, resizable);
    QFETCH(QPoint, press);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);

    Form form;
    // A minimum well below 200 x 100 leaves the sizes in the rows reachable. Under Qt's default
    // layout constraint an explicit minimum also takes the place of the layout's own.
    form.setMinimumSize(50, 50);
    form.SetResizable(resizable);
    QCOMPARE(form.IsResizable(), resizable);
    showAt(form, QRect(100, 100, 200, 100));
    drag(&form, press, delta, Qt::LeftButton);
    QCOMPARE(form.geometry(), expected);
}

void tst_FramelessForm::maximiseAndRestore()
{
    Form form(nullptr, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Not the default mode, so the check after restoring can tell a remembered mode from a reset
    // one.
    form.SetMovementMode(DURID::WindowMoveTitleBar);
    showAt(form, QRect(120, 110, 300, 200));
    const QRect normal = form.geometry();
    QPushButton* maximise = button(form, "maximizebutton");

    maximise->click();
    QVERIFY(form.windowState() & Qt::WindowMaximized);
    // The property reads the other way round from its name: false while maximised, true once
    // restored.
    QCOMPARE(maximise->property("MaximizeState"), QVariant(false));
    // Maximising switches moving off by changing the mode itself, so the getter does not return
    // the mode set above until the form is restored.
    QCOMPARE(form.GetMovementMode(), DURID::WindowMoveNone);
    // The state changes at once but the geometry may follow later, hence the polling here and
    // after restoring.
    QTRY_COMPARE(form.geometry().size(), form.screen()->availableGeometry().size());
    // No dragging while maximised.
    const QPoint maximisedAt = form.pos();
    drag(&form, form.GetTitleBar()->geometry().center(), QPoint(30, 30), Qt::LeftButton);
    QCOMPARE(form.pos(), maximisedAt);

    maximise->click();
    QVERIFY(!(form.windowState() & Qt::WindowMaximized));
    QCOMPARE(maximise->property("MaximizeState"), QVariant(true));
    QCOMPARE(form.GetMovementMode(), DURID::WindowMoveTitleBar);
    QTRY_COMPARE(form.geometry(), normal);
}

void tst_FramelessForm::doubleClickOnTitleBar_data()
{
    QTest::addColumn<bool>("maximiseHint");
    QTest::addColumn<bool>("startMaximised");
    QTest::addColumn<bool>("endMaximised");

    QTest::newRow("hint, normal: maximises") << true << false << true;
    QTest::newRow("hint, maximised: restores") << true << true << false;
    QTest::newRow("no hint, normal: nothing") << false << false << false;
    // Without the hint there is no maximise button, so the double click is the way back for a form
    // that code has maximised.
    QTest::newRow("no hint, maximised by code: restores") << false << true << false;
}

void tst_FramelessForm::doubleClickOnTitleBar()
{
    QFETCH(bool, maximiseHint);
    QFETCH(bool, startMaximised);
    QFETCH(bool, endMaximised);

    Form form(nullptr, maximiseHint ? Qt::Window | Qt::WindowMaximizeButtonHint : Qt::Window);
    showAt(form, QRect(100, 100, 300, 200));
    if (startMaximised)
        form.maximiseOrRestore();
    QCOMPARE(bool(form.windowState() & Qt::WindowMaximized), startMaximised);
    // The point is in the bar's own coordinates and the events go to the bar itself, not to the
    // form.
    QTest::mouseDClick(form.GetTitleBar(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QCOMPARE(bool(form.windowState() & Qt::WindowMaximized), endMaximised);
}

void tst_FramelessForm::titleElidedWithToolTip_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("elided");

    QTest::newRow("short") << QStringLiteral("Cameras") << false;
    // The form is 300 wide, so the limit is 200 pixels.
    QTest::newRow("wider than two thirds")
        << QStringLiteral("A very long title of a frameless window that cannot fit into two thirds of it") << true;
    QTest::newRow("empty") << QString() << false;
}

void tst_FramelessForm::titleElidedWithToolTip()
{
    QFETCH(QString, title);
    QFETCH(bool, elided);

    Form form(nullptr, Qt::Window | Qt::WindowCloseButtonHint);
    form.resize(300, 200);
    // A title is set beforehand so that the "empty" row proves that an empty title replaces the
    // old text.
    form.SetTitle(QStringLiteral("previous"));
    form.SetTitle(title);
    QCOMPARE(form.GetTitle(), title);
    QLabel* label = titleLabel(form);
    // The tool tip and GetTitle() keep the full title in every row; only the label's text is
    // shortened.
    QCOMPARE(label->toolTip(), title);
    // Measured with the application font, so the label's text has to be fitted with metrics no
    // narrower than those.
    QVERIFY(QFontMetrics(QApplication::font()).horizontalAdvance(label->text()) <= 200);
    if (elided) {
        QVERIFY(label->text() != title);
        // 0x2026 is the ellipsis character, at the end: the start of the title is what stays
        // readable.
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QCOMPARE(label->toolTipDuration(), 10000);
    } else {
        QCOMPARE(label->text(), title);
    }
    // The title is text, never markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

void tst_FramelessForm::clientArea()
{
    Form form;
    auto* first = new QLabel(QStringLiteral("first"));
    // The label was made without a parent; the form adopts it. The second argument asks for the
    // replaced client to be deleted, here the one the form was built with.
    form.SetMainWidget(first, true);
    QCOMPARE(first->parentWidget(), &form);
    QCOMPARE(form.GetMainWidget(), first);

    // Replaced without deleting: hidden, still alive.
    auto* second = new QLabel(QStringLiteral("second"));
    // With false the old client leaves the layout's client place but stays a child of the form, so
    // it can be put back later and otherwise goes when the form does.
    form.SetMainWidget(second, false);
    QCOMPARE(form.GetMainWidget(), second);
    QVERIFY(first->isHidden());
    QCOMPARE(first->parentWidget(), &form);

    // Replaced with deleting.
    QPointer<QLabel> secondGuard(second);
    form.SetMainWidget(first, true);
    // No events run between the call and this check, so the old client must be deleted directly
    // and not through deleteLater().
    QVERIFY(secondGuard.isNull());
    QCOMPARE(form.GetMainWidget(), first);

    // No client: a spacer, then a fresh empty client on request.
    form.SetMainWidget(nullptr, true);
    // The spacer keeps the count at two, so the client's index in the layout stays valid without a
    // client.
    QCOMPARE(form.layout()->count(), 2);
    QVERIFY(form.layout()->itemAt(1)->spacerItem());
    // This getter changes the form: with no client it creates one and puts it in the spacer's
    // place. The later call returns the same widget.
    QWidget* fresh = form.GetMainWidget();
    QVERIFY(fresh);
    QCOMPARE(fresh->parentWidget(), &form);
    QCOMPARE(form.layout()->count(), 2);
    QCOMPARE(form.layout()->itemAt(0)->widget(), form.GetTitleBar());
    QCOMPARE(form.layout()->itemAt(1)->widget(), fresh);
    QCOMPARE(form.GetMainWidget(), fresh);

    form.resize(300, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Compared after the show, when the layout has given the client its place.
    QCOMPARE(form.GetClientRect(), fresh->geometry());
}

void tst_FramelessForm::replacingTheClientWithItselfKeepsIt()
{
    Form form;
    QPointer<QWidget> client = form.GetMainWidget();
    // Deleting is requested on purpose: handling the old client without comparing it with the new
    // one would delete the widget just being set.
    form.SetMainWidget(form.GetMainWidget(), true);
    QVERIFY(!client.isNull());
    QCOMPARE(form.GetMainWidget(), client.data());
    QVERIFY(!client->isHidden());
    QCOMPARE(form.layout()->count(), 2);
}

void tst_FramelessForm::closeButton_data()
{
    QTest::addColumn<bool>("destroyOnClose");
    QTest::newRow("closes") << true;
    QTest::newRow("only hides") << false;
}

void tst_FramelessForm::closeButton()
{
    QFETCH(bool, destroyOnClose);
    // The form lives on the stack and is read after the click, so neither way of closing may
    // delete it there and then.
    Form form(nullptr, Qt::Window | Qt::WindowCloseButtonHint);
    form.SetDestroyOnClose(destroyOnClose);
    bool closeEventSeen = false;
    showAt(form, QRect(100, 100, 300, 200));
    // Created after the show, so the one signal counted belongs to the click.
    QSignalSpy closed(&form, &FramelessForm::SigClosed);
    // A close event is what separates close() from a plain hide(), since both leave the form
    // invisible. The struct needs no Q_OBJECT because it only overrides a virtual.
    struct CloseWatcher : QObject
    {
        bool* seen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close)
                *seen = true;
            // Returning false lets the event go on to the form, so watching does not change the
            // outcome.
            return false;
        }
    } watcher;
    watcher.seen = &closeEventSeen;
    form.installEventFilter(&watcher);
    button(form, "closebutton")->click();
    QVERIFY(!form.isVisible());
    // The signal is sent once in both rows, so listeners need not know whether the form was closed
    // or only hidden.
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closeEventSeen, destroyOnClose);
}

void tst_FramelessForm::minimizeHidesAChild()
{
    QWidget owner;
    // A window of its own, but with a parent: that is enough for minimising to hide it, even
    // though the owner is never shown.
    Form child(&owner, Qt::Window | Qt::WindowMinimizeButtonHint);
    showAt(child, QRect(100, 100, 300, 200));
    button(child, "minimizebutton")->click();
    QVERIFY(child.isHidden());
    QVERIFY(!child.isMinimized());
}

void tst_FramelessForm::addButton()
{
    Form form(nullptr, Qt::Window | Qt::WindowCloseButtonHint);
    FrameLessTitleBar* bar = form.GetTitleBar();
    form.SetIcon(QIcon(QStringLiteral(":res/default/image/common/info.png")));
    auto* iconLabel = bar->findChild<QLabel*>(QStringLiteral("iconlabel"));
    // The expectation comes from the icon itself, so the check holds whether or not the resource
    // can be loaded: the label shows exactly when the icon is not null.
    QCOMPARE(iconLabel->isHidden(), QIcon(QStringLiteral(":res/default/image/common/info.png")).isNull());

    auto* right = new QPushButton(QStringLiteral("R"));
    bar->AddButton(right, Qt::AlignRight);
    QCOMPARE(right->parentWidget(), bar);
    // The new button goes directly in front of the minimise button, which is third from the end.
    // With 8 items they would be at 4 and 5.
    QCOMPARE(bar->layout()->indexOf(right), bar->layout()->count() - 4);
    QCOMPARE(bar->layout()->indexOf(button(form, "minimizebutton")), bar->layout()->count() - 3);

    auto* left = new QPushButton(QStringLiteral("L"));
    // Only the plain right alignment puts a button on the right. Combined with another flag it
    // counts as left and lands at index 1.
    bar->AddButton(left, Qt::AlignRight | Qt::AlignTop);
    QCOMPARE(bar->layout()->indexOf(left), 1);
    // A button on the left hides the icon label, even if it was showing an icon before.
    QVERIFY(iconLabel->isHidden());

    form.SetIcon(QIcon());
    QVERIFY(iconLabel->isHidden());
}

void tst_FramelessForm::titleDisable()
{
    Form form;
    form.SetTitleDisable(true);
    QVERIFY(form.GetTitleBar()->isHidden());
    // Hiding the bar also gives back its space: the top margin drops from 34 to the 9 of the other
    // sides.
    QCOMPARE(form.contentsMargins(), QMargins(9, 9, 9, 9));
    form.SetTitleDisable(false);
    QVERIFY(!form.GetTitleBar()->isHidden());
    QCOMPARE(form.contentsMargins(), QMargins(9, 34, 9, 9));
    // A different switch from the one above: the bar is disabled but not hidden by it.
    form.SetTitleEnable(false);
    QVERIFY(!form.GetTitleBar()->isEnabled());
}

void tst_FramelessForm::masksWhileShown()
{
    QWidget main;
    auto* mask = new MainWindowMask(&main);
    showAt(main, QRect(50, 60, 500, 400));

    Form form(&main, Qt::Window);
    // This only arms the form; the mask appears with show(), as the check before it proves.
    form.EnableMaskMainWidget(true);
    form.resize(200, 100);
    QVERIFY(!mask->IsMasked());
    form.show();
    QVERIFY(mask->IsMasked());
    QVERIFY(form.masked());
    QCOMPARE(mask->maskingForm(), &form);
    // The mask's geometry is in screen coordinates, so the main window's corner is mapped to
    // global and combined with its size.
    QCOMPARE(mask->maskWidget()->geometry(), QRect(main.mapToGlobal(QPoint(0, 0)), main.size()));

    form.hide();
    QVERIFY(!mask->IsMasked());
    QVERIFY(!form.masked());
    // Clearing shrinks the mask to a single pixel at the origin, so it no longer covers the main
    // window.
    QCOMPARE(mask->maskWidget()->geometry(), QRect(0, 0, 1, 1));
}

void tst_FramelessForm::secondFormDoesNotTakeTheMask()
{
    QWidget main;
    auto* mask = new MainWindowMask(&main);
    showAt(main, QRect(50, 60, 500, 400));

    Form first(&main, Qt::Window);
    first.EnableMaskMainWidget(true);
    first.show();
    Form second(&main, Qt::Window | Qt::WindowCloseButtonHint);
    second.EnableMaskMainWidget(true);
    second.show();
    // The mask belongs to the first form that took it. A later form must know that it does not
    // hold it, or closing it would uncover the window under the first.
    QVERIFY(!second.masked());
    QCOMPARE(mask->maskingForm(), &first);

    // Closing the form that never masked leaves the mask in place.
    button(second, "closebutton")->click();
    QVERIFY(mask->IsMasked());
    first.hide();
    QVERIFY(!mask->IsMasked());
}

void tst_FramelessForm::deletedFormClearsTheMask()
{
    QWidget main;
    auto* mask = new MainWindowMask(&main);
    showAt(main, QRect(50, 60, 500, 400));
    auto* form = new Form(&main, Qt::Window);
    form->EnableMaskMainWidget(true);
    form->show();
    QVERIFY(mask->IsMasked());
    // Deleted while still shown, without a hide() before it, so destruction has to release the
    // mask and the mask may not keep a pointer to the form.
    delete form;
    QVERIFY(!mask->IsMasked());
    QCOMPARE(mask->maskingForm(), nullptr);

    // A next form masks and clears as usual.
    Form next(&main, Qt::Window);
    next.EnableMaskMainWidget(true);
    next.show();
    QVERIFY(mask->IsMasked());
    next.hide();
    QVERIFY(!mask->IsMasked());
}

void tst_FramelessForm::childFormDoesNotMask()
{
    QWidget main;
    auto* mask = new MainWindowMask(&main);
    showAt(main, QRect(50, 60, 500, 400));
    // Shown as a child inside the window: the mask would cover it.
    Form child(&main);
    child.EnableMaskMainWidget(true);
    child.show();
    QVERIFY(!child.isWindow());
    QVERIFY(!mask->IsMasked());
    QVERIFY(!child.masked());
}

void tst_FramelessForm::highlightColourFromInstallation()
{
    const QString custom = BrennixTest::applicationFolder() + QStringLiteral("/custom.ini");
    // Must be written before the form and the mask are made, because they take the colour when
    // they are constructed.
    QVERIFY(BrennixTest::writeFile(custom, "[UxColor]\nUX_ContrastForeground=#c03030\n"));
    Form form;
    form.resize(200, 100);
    QWidget main;
    MainWindowMask mask(&main);
    // Removed before the first check can return early, so the file does not reach other tests. The
    // grabs below still show the colour, which proves that it was read before this point.
    QFile::remove(custom);

    const QImage image = form.grab().toImage();
    // The pixel lies inside the 9 pixel margin, where no child covers the form's own painting.
    // grab() renders without the form being shown.
    QCOMPARE(image.pixelColor(5, 5), QColor(0xc0, 0x30, 0x30));
    QCOMPARE(mask.maskWidget()->palette().color(QPalette::Window), QColor(0xc0, 0x30, 0x30));

    form.SetTitleHightlighted(false);
    QVERIFY(form.grab().toImage().pixelColor(5, 5) != QColor(0xc0, 0x30, 0x30));

    // Without the installation's colour: black.
    Form plain;
    plain.resize(200, 100);
    QCOMPARE(plain.grab().toImage().pixelColor(5, 5), QColor(Qt::black));
}

void tst_FramelessForm::delayedLoadingAfterEachShow()
{
    Form form;
    showAt(form, QRect(100, 100, 200, 100));
    // The form is already on screen, yet the call has not come: it is delayed, not made from
    // within show().
    QCOMPARE(form.delayedLoads, 0);
    QTRY_COMPARE(form.delayedLoads, 1);
    form.hide();
    form.show();
    // Each show schedules the call anew, not just the first.
    QTRY_COMPARE(form.delayedLoads, 2);
    // A form deleted before the delay has passed is not called.
    auto* gone = new Form;
    gone->show();
    delete gone;
    // The counter is gone with the form, so there is no value to compare. A call still pending
    // would run on freed memory while these events are processed.
    QVERIFY(BrennixTest::runEventsPast(150));
}

void tst_FramelessForm::grabTitleBar()
{
    // Styles the whole application, so it comes before the form and the icon are made, and the
    // style sheet is cleared at the end.
    VADEvuzore::setAppStyle(QStringLiteral("default"), QColor());
    Form form(nullptr, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    form.SetTitle(QStringLiteral("Camera groups"));
    form.SetIcon(VADEvuzore::getCommonIcon(QStringLiteral("info")));
    auto* body = new QLabel(QStringLiteral("Client area"));
    body->setAlignment(Qt::AlignCenter);
    form.SetMainWidget(body, true);
    showAt(form, QRect(100, 100, 360, 160));
    BrennixTest::grabToPng(&form, QStringLiteral("framelessform"));
    // Dark as the skin has it, with the title, its icon and the client's text drawn.
    const QImage picture = form.grab().toImage();
    // The ground colour is taken over the whole picture, so a form painted without the skin's dark
    // background fails here.
    QVERIFY(BrennixTest::isDark(BrennixTest::groundColour(picture, picture.rect())));
    // areaOf() is given the form and the label, since the picture covers the form and the label's
    // own geometry is relative to the title bar.
    QVERIFY(BrennixTest::drawsIn(picture, BrennixTest::areaOf(&form, form.GetTitleBar()->findChild<QLabel*>(QStringLiteral("titlelabel")))));
    QVERIFY(BrennixTest::drawsIn(picture, BrennixTest::areaOf(&form, form.GetTitleBar()->findChild<QLabel*>(QStringLiteral("iconlabel")))));
    QVERIFY(BrennixTest::drawsIn(picture, BrennixTest::areaOf(&form, body)));
    qApp->setStyleSheet(QString());
}

BRENNIX_TEST_MAIN(tst_FramelessForm)
#include "tst_framelessform.moc"

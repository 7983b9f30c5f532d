// FramelessDialog: where its title bar and client area lie, which title-bar
// buttons the window flags show and what they do, moving it, and its merged
// style sheet.
#include "support/BrennixTest.h"

#include "framework/FramelessDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The using-declaration lifts SetMergedStyle() to public so that mergedStyle() can call it
// directly; nothing is overridden.
class Dialog : public FramelessDialog
{
public:
    using FramelessDialog::FramelessDialog;
    using FramelessDialog::SetMergedStyle;
};

// findChild() searches the whole tree below the dialog and returns null for an unknown name.
// Callers use the result at once, so the names must match the dialog's object names.
QPushButton* button(QWidget& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

// Qt Test runs the private slots in declaration order, and a slot with a _data twin once per row.
// Q_OBJECT in a source file is why the .moc file is included at the end.
class tst_FramelessDialogBase : public QObject
{
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void buttonsFollowFlags_data();
    void buttonsFollowFlags();
    void closeEndsExec();
    void minimiseHidesChild();
    void icon();
    void dragAnywhere();
    void mergedStyle();
};

void tst_FramelessDialogBase::geometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("titleBar");
    QTest::addColumn<QRect>("client");
    // The bar is 400 - 2 * 9 = 382 wide and the client starts at 9 + 20 = 29. QRect's two-point
    // form includes both corners, so 9 to 391 is 383 wide, one pixel more than the bar.
    QTest::newRow("400 x 300") << QSize(400, 300) << QRect(9, 9, 382, 20) << QRect(QPoint(9, 29), QPoint(391, 291));
    QTest::newRow("250 x 120") << QSize(250, 120) << QRect(9, 9, 232, 20) << QRect(QPoint(9, 29), QPoint(241, 111));
}

void tst_FramelessDialogBase::geometry()
{
    QFETCH(QSize, size);
    QFETCH(QRect, titleBar);
    QFETCH(QRect, client);
    FramelessDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("framelessdialogbase"));
    // The top margin of 34 ends 5 pixels below the client rectangle's top at 29: the two do not
    // share an upper edge.
    QCOMPARE(dialog.contentsMargins(), QMargins(9, 34, 9, 9));
    dialog.resize(size);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("WgtTitleBar"))->geometry(), titleBar);
    QCOMPARE(dialog.GetClientRect(), client);
    // A later resize moves the client area along.
    dialog.resize(size + QSize(10, 10));
    // Just the right and bottom edges grow. No events are processed in between, so the rectangle
    // must be current as soon as resize() returns.
    QCOMPARE(dialog.GetClientRect(), client.adjusted(0, 0, 10, 10));
}

void tst_FramelessDialogBase::buttonsFollowFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("minimize");
    QTest::addColumn<bool>("close");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("minimise hint") << int(Qt::WindowMinimizeButtonHint) << true << false;
    QTest::newRow("close hint") << int(Qt::WindowCloseButtonHint) << false << true;
    QTest::newRow("both") << int(Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) << true << true;
}

void tst_FramelessDialogBase::buttonsFollowFlags()
{
    QFETCH(int, flags);
    QFETCH(bool, minimize);
    QFETCH(bool, close);
    // The rows pass bare hints without a window type, even plain 0, so the dialog type and the
    // frameless flag checked next must come from the constructor.
    FramelessDialog dialog(nullptr, Qt::WindowFlags(flags));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    dialog.resize(300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // isVisible() needs every ancestor to be shown, so this can only be asked once the dialog is
    // up.
    QCOMPARE(button(dialog, "BtnMinimize")->isVisible(), minimize);
    QCOMPARE(button(dialog, "BtnClose")->isVisible(), close);
}

void tst_FramelessDialogBase::closeEndsExec()
{
    FramelessDialog dialog(nullptr, Qt::WindowCloseButtonHint);
    dialog.resize(300, 200);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // exec() blocks, so the click is queued first and runs inside its event loop.
    QTimer::singleShot(0, &dialog, [&dialog]() { QTest::mouseClick(button(dialog, "BtnClose"), Qt::LeftButton); });
    // If the click does not end the loop, this does after ten seconds, and the -1 fails the
    // comparison with 0 instead of hanging the run. The dialog as context cancels the timer when
    // it is destroyed.
    QTimer::singleShot(10000, &dialog, [&dialog]() { dialog.done(-1); });
    QCOMPARE(dialog.exec(), 0);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!dialog.isVisible());
}

void tst_FramelessDialogBase::minimiseHidesChild()
{
    QWidget owner;
    FramelessDialog child(&owner, Qt::WindowMinimizeButtonHint);
    child.resize(300, 200);
    QTimer::singleShot(0, &child, [&child]() { QTest::mouseClick(button(child, "BtnMinimize"), Qt::LeftButton); });
    QTimer::singleShot(10000, &child, [&child]() { child.done(-1); });
    // Qt ends exec() on the hide.
    QCOMPARE(child.exec(), 0);
    QVERIFY(child.isHidden());

    // Without a parent the same button minimises the window instead of hiding it.
    FramelessDialog alone(nullptr, Qt::WindowMinimizeButtonHint);
    alone.resize(300, 200);
    alone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alone));
    QTest::mouseClick(button(alone, "BtnMinimize"), Qt::LeftButton);
    // The window system may report the new state later, so the check polls.
    QTRY_VERIFY(alone.isMinimized());
}

void tst_FramelessDialogBase::icon()
{
    FramelessDialog dialog;
    dialog.resize(300, 200);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblIcon"));
    // QIcon does not scale a pixmap up, so the source must be larger than the 20 x 20 expected on
    // the label.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::red);
    dialog.SetIcon(QIcon(pixmap));
    dialog.SetTitle(QStringLiteral("Site"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(label->isVisible());
    QCOMPARE(label->pixmap()->size(), QSize(20, 20));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("LblTitle"))->text(), QStringLiteral("Site"));
    dialog.SetIcon(QIcon());
    QVERIFY(label->isHidden());
}

void tst_FramelessDialogBase::dragAnywhere()
{
    FramelessDialog dialog;
    dialog.setGeometry(100, 100, 300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    const QPoint grab(150, 120);
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, grab);
    // Built by hand so that the event carries the held left button and an exact global position.
    // The dialog should go from (100, 100) to (60, 125).
    QMouseEvent move(QEvent::MouseMove, grab + QPoint(-40, 25), dialog.mapToGlobal(grab) + QPoint(-40, 25),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, grab);
    QCOMPARE(dialog.pos(), start + QPoint(-40, 25));
    // After the release a move moves nothing.
    QMouseEvent after(QEvent::MouseMove, grab, dialog.mapToGlobal(grab) + QPoint(50, 50), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    // This event still claims the left button is held, so only the dialog's own record of the
    // release can stop the move.
    QApplication::sendEvent(&dialog, &after);
    QCOMPARE(dialog.pos(), start + QPoint(-40, 25));
}

void tst_FramelessDialogBase::mergedStyle()
{
    Dialog dialog;
    dialog.setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    dialog.SetMergedStyle(QStringLiteral("QPushButton { color: blue; }"));
    // The merged text goes in front of the dialog's own sheet. Qt lets the later of two equally
    // specific rules win, so the own sheet keeps the last word.
    QCOMPARE(dialog.styleSheet(), QStringLiteral("QPushButton { color: blue; }QLabel { color: red; }"));

    // Without a text: the skin's sheet named after the object name.
    const QString sheet = QStringLiteral("#framelessdialogbase { border: 2px solid green; }");
    // Written before the dialog is made, so the sheet is there whenever it is looked up.
    QVERIFY(BrennixTest::writeFile(BrennixTest::workingFolder() + QStringLiteral("/res/default/qss/framelessdialogbase.qss"),
                                   sheet.toUtf8()));
    Dialog skinned;
    skinned.setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    skinned.SetMergedStyle(QString());
    QCOMPARE(skinned.styleSheet(), sheet + QStringLiteral("QLabel { color: red; }"));
}

BRENNIX_TEST_MAIN_QAPP(tst_FramelessDialogBase)
#include "tst_framelessdialogbase.moc"

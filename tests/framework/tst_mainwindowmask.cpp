/*
 * Checks the cover that dims a main window while a form is in front of it. GetMasked() lays the
 * cover over the window and makes the given form its holder, and ClearMask() lifts it only for the
 * form that holds it now. Deleting the holder lifts it too. The static lookups lead from a widget
 * to the mask of its window, and each test builds its own window and mask.
 */
#include "support/BrennixTest.h"

#include "framework/MainWindowMask.h"

#include <QPointer>

using DURID::MainWindowMask;

class tst_MainWindowMask : public QObject
{
    Q_OBJECT
private slots:
    void maskWindow();
    void ancestorLookup();
    void onlyTheLastMaskingFormClears();
    void maskingWidgetDeletedClearsTheMask();
};

void tst_MainWindowMask::maskWindow()
{
    QWidget main(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    MainWindowMask mask(&main);
    QWidget* cover = mask.maskWidget();
    QCOMPARE(cover->objectName(), QStringLiteral("MainWindowMaskWidget"));
    QCOMPARE(cover->parentWidget(), &main);
    // The cover has the main window as parent and is still a top-level window, which is why its
    // geometry is in screen coordinates.
    QVERIFY(cover->isWindow());
    QVERIFY(cover->windowFlags() & Qt::FramelessWindowHint);
    // The main window stays on top here; a cover without the same hint could end up beneath it.
    QVERIFY(cover->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(cover->windowOpacity(), 0.8);
    QVERIFY(cover->isHidden());
    QCOMPARE(MainWindowMask::of(&main), &mask);
    QCOMPARE(mask.window(), &main);
    QCOMPARE(mask.owner(), nullptr);
}

void tst_MainWindowMask::ancestorLookup()
{
    QWidget outside;
    QWidget main;
    MainWindowMask mask(&main);
    QWidget page(&main);
    QWidget nested(&page);
    // A window of its own, but with nested as parent: the lookup follows parents and doesn't stop
    // at a window's edge.
    QWidget popup(&nested, Qt::Window);

    QCOMPARE(MainWindowMask::ancestorOf(&outside), nullptr);
    QCOMPARE(MainWindowMask::ancestorOf(nullptr), nullptr);
    // The main window is not its own ancestor.
    QCOMPARE(MainWindowMask::ancestorOf(&main), nullptr);
    QCOMPARE(MainWindowMask::ancestorOf(&page), &mask);
    QCOMPARE(MainWindowMask::ancestorOf(&nested), &mask);
    QCOMPARE(MainWindowMask::ancestorOf(&popup), &mask);

    // The nearest one wins.
    QWidget inner(&page);
    MainWindowMask innerMask(&inner);
    QWidget deeper(&inner);
    QCOMPARE(MainWindowMask::ancestorOf(&deeper), &innerMask);
}

void tst_MainWindowMask::onlyTheLastMaskingFormClears()
{
    QWidget main;
    main.setGeometry(30, 40, 400, 300);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    MainWindowMask mask(&main);
    QWidget first;
    QWidget second;

    QVERIFY(!mask.IsMasked());
    mask.GetMasked(&first);
    QVERIFY(mask.IsMasked());
    QCOMPARE(mask.maskWidget()->geometry(), QRect(main.mapToGlobal(QPoint(0, 0)), main.size()));
    mask.GetMasked(&second);
    // The second form has taken the mask over, so the first one's call must leave the cover up.
    mask.ClearMask(&first);
    QVERIFY(mask.IsMasked());
    mask.ClearMask(&second);
    QVERIFY(!mask.IsMasked());
    QCOMPARE(mask.maskWidget()->geometry(), QRect(0, 0, 1, 1));
    mask.ClearMask(&second);
    QVERIFY(!mask.IsMasked());
}

void tst_MainWindowMask::maskingWidgetDeletedClearsTheMask()
{
    QWidget main;
    main.show();
    MainWindowMask mask(&main);
    auto* form = new QWidget;
    QWidget other;
    mask.GetMasked(form);
    // The form goes without calling ClearMask(), so the mask has to notice the deletion itself.
    delete form;
    QVERIFY(!mask.IsMasked());
    QCOMPARE(mask.maskingForm(), nullptr);

    // A form deleted after it lost the mask to another changes nothing.
    auto* gone = new QWidget;
    mask.GetMasked(gone);
    mask.GetMasked(&other);
    delete gone;
    QVERIFY(mask.IsMasked());
}

BRENNIX_TEST_MAIN(tst_MainWindowMask)
#include "tst_mainwindowmask.moc"

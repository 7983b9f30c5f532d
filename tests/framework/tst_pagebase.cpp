// The page life cycle: settling after a show, dismissal, load and unload,
// icons by state and the helper form.
#include "support/BrennixTest.h"

#include "framework/FramelessForm.h"
#include "framework/PageBase.h"

namespace {

// Counts the hook calls in plain public fields, so a test can compare exact numbers of calls and
// not just whether a hook ran.
class CountingPage : public DURID::PageBase
{
public:
    using DURID::PageBase::PageBase;
    int settled = 0;
    int dismissed = 0;
    int teardowns = 0;
    void OnUISettled() override { ++settled; }
    void OnUIDismissed() override { ++dismissed; }
    void OnTeardown() override { ++teardowns; }
};

} // namespace

class tst_PageBase : public QObject
{
    Q_OBJECT
private slots:
    void settlesOncePerShow();
    void shortShowNeverSettles();
    void hideDismissesAndCloseTearsDown();
    void loadAndUnload();
    void standaloneLeavesTheParent();
    void iconByState();
    void helperByOrientation_data();
    void helperByOrientation();
    void titleWrapsLongCaptions();
};

void tst_PageBase::settlesOncePerShow()
{
    CountingPage page(7);
    page.show();
    page.hide();
    page.show();
    // The first show was cut short by the hide, so two shows give one settle. The wait that
    // follows would catch a late call left over from the first show.
    QTRY_COMPARE(page.settled, 1);
    QVERIFY(BrennixTest::runEventsPast(20)); // past a second 1 ms settle timer
    QCOMPARE(page.settled, 1);
    page.hide();
    page.show();
    // The count goes from 1 to 2, so settling is tied to each lasting show and not to the life of
    // the page.
    QTRY_COMPARE(page.settled, 2);
}

void tst_PageBase::shortShowNeverSettles()
{
    CountingPage page(7);
    page.show();
    page.hide();
    QVERIFY(BrennixTest::runEventsPast(20)); // past the 1 ms settle timer
    QCOMPARE(page.settled, 0);
}

void tst_PageBase::hideDismissesAndCloseTearsDown()
{
    CountingPage page(3);
    page.show();
    page.hide();
    QCOMPARE(page.dismissed, 1);
    page.show();
    page.close();
    // The hide before it does not tear the page down; the count is still 1 after one hide and one
    // close.
    QCOMPARE(page.teardowns, 1);
}

void tst_PageBase::loadAndUnload()
{
    DURID::PageBase page(1);
    QCOMPARE(page.GetId(), 1);
    QCOMPARE(page.GetSubID(), -1);
    QVERIFY(!page.IsOpened());
    // Zero is the success result, and only then does the page count as opened.
    QCOMPARE(page.OnLoad(), 0);
    QVERIFY(page.IsOpened());
    page.OnUnload();
    QVERIFY(!page.IsOpened());
}

void tst_PageBase::standaloneLeavesTheParent()
{
    QWidget parent;
    auto* page = new DURID::PageBase(4, &parent);
    page->OnStandalone();
    QCOMPARE(page->parentWidget(), nullptr);
    // With the parent gone nobody else deletes the page, so the test has to.
    delete page;
}

void tst_PageBase::iconByState()
{
    QPixmap red(8, 8);
    red.fill(Qt::red);
    DURID::PageBase page(2);
    page.SetIcon({{EmButtonNormal, QIcon(red)}, {EmButtonCurrent, QIcon(red)}});
    // A state without an icon of its own gives a null icon; it does not fall back to the normal
    // one.
    QVERIFY(page.GetIcon(EmButtonBindScreen).isNull());
    QVERIFY(page.GetMenuIcon(EmButtonBindScreen).isNull());
    QVERIFY(!page.GetIcon(EmButtonCurrent).isNull());
    QVERIFY(!page.GetMenuIcon(EmButtonNormal).isNull());
    // Addresses are compared, not icons: a state that was not set and a number outside the named
    // states must return a reference to the same empty icon object.
    QCOMPARE(&page.GetIcon(EmButtonBindScreen), &page.GetIcon(EmButtonStatus(9)));
}

void tst_PageBase::helperByOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("shown");
    QTest::newRow("top") << 0 << false;
    QTest::newRow("right") << 1 << true;
    QTest::newRow("bottom") << 2 << false;
    QTest::newRow("left") << 3 << false;
    QTest::newRow("over") << 4 << true;
}

void tst_PageBase::helperByOrientation()
{
    QFETCH(int, orientation);
    QFETCH(bool, shown);
    DURID::PageBase page(5);
    page.show();
    auto* helper = page.findChild<DURID::FramelessForm*>();
    QVERIFY(helper);
    // Showing the page must not show the helper with it; otherwise the rows expecting true would
    // pass without the call below.
    QVERIFY(!helper->isVisible());
    page.RaiseHelperWidget(DURID::Orientation(orientation));
    QCOMPARE(helper->isVisible(), shown);
}

void tst_PageBase::titleWrapsLongCaptions()
{
    DURID::PageBase page(6);
    page.SetLabelText(QStringLiteral("Live View Channels1"));
    // The line break goes in before the second space and the space stays, so the second line
    // starts with a blank. The one-word caption below is left as it is.
    QCOMPARE(page.title(), QStringLiteral("Live View\n Channels1"));
    QCOMPARE(page.GetCaption(), page.title());
    page.SetLabelText(QStringLiteral("Playback"));
    QCOMPARE(page.title(), QStringLiteral("Playback"));
}

BRENNIX_TEST_MAIN(tst_PageBase)
#include "tst_pagebase.moc"

// CWeekCopyTo: the weekday mask a schedule is copied to, the source day left
// out, and a dialog that starts over each time it is shown.
#include "support/BrennixTest.h"

#include "widgets/CWeekCopyTo.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Box names by day number, 0 Sunday .. 6 Saturday.
const char* const dayBoxes[7] = {"m_checkBoxSun", "m_checkBoxMon", "m_checkBoxTue", "m_checkBoxWed",
                                 "m_checkBoxThu", "m_checkBoxFri", "m_checkBoxSat"};

// Gives null when the dialog has no check box of that name. The callers use the result at once, so
// the names in dayBoxes must match the dialog's object names.
QCheckBox* box(CWeekCopyTo& dialog, const char* name)
{
    return dialog.findChild<QCheckBox*>(QLatin1String(name));
}

// Clicks the day boxes whose bit is set in days, as a user does.
void clickDays(CWeekCopyTo& dialog, unsigned days)
{
    // Bit n stands for day n: 0x3C has bits 2 to 5 set and clicks Tuesday to Friday.
    for (unsigned day = 0; day < 7; ++day) {
        // A click toggles, so a day that is already checked gets unticked. The point lies near the
        // left edge, where the check mark is drawn, as a click on the empty part of a wide box may
        // not count.
        if (days & (1u << day))
            QTest::mouseClick(box(dialog, dayBoxes[day]), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    }
}

} // namespace

// The order of calls is the same throughout: SetWeekSelection names the source day, ShowUI sets
// the boxes from it, clicks change them, and confirming works out the mask that GetWeekCopyto
// returns.
class tst_CWeekCopyTo : public QObject
{
    Q_OBJECT
private slots:
    void mask_data();
    void mask();
    void reuseStartsOver();
    void selectAllFollowsTheDays();
    void confirmedThroughTheDialog();
};

// clicked: day boxes the user clicks after ShowUI checked the source day.
void tst_CWeekCopyTo::mask_data()
{
    QTest::addColumn<uint>("source");
    QTest::addColumn<uint>("clicked");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<uint>("mask");
    // All seven days are 0x7F; without Wednesday, bit 3 or 0x08, that leaves 0x77.
    QTest::newRow("every day from Wednesday") << 3u << 0u << true << 0x77u;
    QTest::newRow("nothing chosen") << 3u << 0u << false << 0x00u;
    // ShowUI has already checked Monday, so the clicks add Tuesday to Friday, and Monday's own bit
    // stays out of the result.
    QTest::newRow("Monday to Friday from Monday") << 1u << 0x3Cu << false << 0x3Cu;
    QTest::newRow("weekend from Saturday") << 6u << 0x01u << false << 0x01u;
    // 0x03 clicks Sunday and Monday. Sunday is the source and already checked, so its click
    // unticks it, while Monday gets checked: only bit 1, 0x02, remains.
    QTest::newRow("source unticked still left out") << 0u << 0x03u << false << 0x02u;
}

void tst_CWeekCopyTo::mask()
{
    QFETCH(uint, source);
    QFETCH(uint, clicked);
    QFETCH(bool, selectAll);
    QFETCH(uint, mask);
    CWeekCopyTo dialog;
    dialog.SetWeekSelection(source);
    dialog.ShowUI();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The expected masks count on the source box starting out checked, since a click on it then
    // unticks it.
    QVERIFY(box(dialog, dayBoxes[source])->isChecked());
    if (selectAll)
        QTest::mouseClick(box(dialog, "m_checkBoxSelAll"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    clickDays(dialog, clicked);
    dialog.OnConfirm();
    QCOMPARE(dialog.GetWeekCopyto(), mask);
}

void tst_CWeekCopyTo::reuseStartsOver()
{
    CWeekCopyTo dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Here the dialog is already visible when the source is set, so it is ShowUI, not the show
    // event, that has to prepare the boxes.
    dialog.SetWeekSelection(1);
    dialog.ShowUI();
    clickDays(dialog, 0x10);
    dialog.OnConfirm();
    QCOMPARE(dialog.GetWeekCopyto(), 0x10u);

    dialog.SetWeekSelection(5);
    dialog.ShowUI();
    // The 0x10 confirmed in the first round must be gone as soon as ShowUI returns, before
    // anything is confirmed again.
    QCOMPARE(dialog.GetWeekCopyto(), 0u);
    for (unsigned day = 0; day < 7; ++day)
        QCOMPARE(box(dialog, dayBoxes[day])->isChecked(), day == 5);
    dialog.OnConfirm();
    // Monday, the earlier source, is not copied to now.
    QCOMPARE(dialog.GetWeekCopyto(), 0u);
}

void tst_CWeekCopyTo::selectAllFollowsTheDays()
{
    CWeekCopyTo dialog;
    dialog.SetWeekSelection(0);
    dialog.ShowUI();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCheckBox* all = box(dialog, "m_checkBoxSelAll");
    QVERIFY(!all->isChecked());
    // 0x7E clicks Monday to Saturday. Sunday is checked as the source, so all seven are now set
    // and the select-all box has to turn on without being clicked.
    clickDays(dialog, 0x7E);
    QVERIFY(all->isChecked());
    // One unticked day, Wednesday, is enough to turn select-all off again.
    clickDays(dialog, 0x08);
    QVERIFY(!all->isChecked());
    // From this mixed state, six days on and one off, the click checks the missing day and leaves
    // the others checked.
    QTest::mouseClick(all, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    for (const char* name : dayBoxes)
        QVERIFY(box(dialog, name)->isChecked());
    // The second click clears all seven, the source day Sunday included.
    QTest::mouseClick(all, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    for (const char* name : dayBoxes)
        QVERIFY(!box(dialog, name)->isChecked());
}

void tst_CWeekCopyTo::confirmedThroughTheDialog()
{
    CWeekCopyTo dialog;
    dialog.setObjectName(QStringLiteral("weekCopyUnderTest"));
    dialog.SetWeekSelection(2);
    dialog.ShowUI();
    // Registered before exec, because exec does not return until the dialog is closed and the
    // clicks have to happen while it is open.
    BrennixTest::whenShown(QStringLiteral("weekCopyUnderTest"), [](QWidget* shown) {
        auto* copy = static_cast<CWeekCopyTo*>(shown);
        BrennixTest::grabToPng(copy, QStringLiteral("weekcopy"));
        // 0x41 is bits 0 and 6, Sunday and Saturday. The source is Tuesday, so neither click
        // unticks it.
        clickDays(*copy, 0x41);
        copy->findChild<QPushButton*>(QStringLiteral("btnConfirm"))->click();
    });
    QCOMPARE(dialog.exec(DURID::ShowApplicationModal), 1);
    QCOMPARE(dialog.GetWeekCopyto(), 0x41u);
}

BRENNIX_TEST_MAIN(tst_CWeekCopyTo)
#include "tst_cweekcopyto.moc"

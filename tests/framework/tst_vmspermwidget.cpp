/*
 * Checks how rights are looked up. ApplyUserAOL stores one table, from role to a list of actions,
 * and a user type for all widgets at once, and the checks that take a role read both. That state
 * outlasts a test function, so the test of the state before any ApplyUserAOL must run first, and
 * the ones that rely on the table apply their own. VerifyUserPermission without a role does not
 * depend on the table; it accepts by default and subclasses can override it.
 */
#include "support/BrennixTest.h"

#include "framework/FramelessForm.h"
#include "framework/VMSPermWidget.h"

using DURID::__AolAct;
using DURID::VMSPermWidget;

namespace {

// granted matters in a stored entry only. In a query it has no effect: asking for (1,2) with
// granted = true is still refused for role 5.
__AolAct action(int act, int subAct, bool granted = false)
{
    __AolAct a;
    a.granted = granted;
    a.act = act;
    a.subAct = subAct;
    return a;
}

// Role 5: ordinary rights, (3,3) listed twice (refused first); role 7: present
// with no rights; role 9: a stored (0,0) entry, which is no wildcard.
QMap<int, QList<__AolAct>> rightsTable()
{
    QMap<int, QList<__AolAct>> table;
    table.insert(5, {action(1, 1, true), action(1, 2, false), action(3, 3, false), action(3, 3, true)});
    table.insert(7, {});
    table.insert(9, {action(0, 0, true)});
    return table;
}

// A page-like subclass that narrows its own check; the table check must stay
// callable by name.
class NarrowingForm : public DURID::FramelessForm
{
public:
    using DURID::FramelessForm::VerifyUserPermission;
    // Declaring this overload hides the base's version that takes a role, so without the using
    // line above form.VerifyUserPermission(5, ...) would not compile.
    bool VerifyUserPermission(__AolAct, void*) override { return false; }
};

} // namespace

class tst_VMSPermWidget : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: nothing has been applied yet.
    void refusesEverythingBeforeApply();
    void checks_data();
    void checks();
    void applyReplacesTableAndType();
    void roleAndBaseHooks();
    void subclassKeepsBothOverloads();
};

void tst_VMSPermWidget::refusesEverythingBeforeApply()
{
    VMSPermWidget widget(nullptr);
    QVERIFY(!widget.VerifyUserRolePermission(0));
    // Even (0,0), which later stands for any action, is refused while there is no role to find.
    QVERIFY(!widget.VerifyUserPermission(0, action(0, 0), nullptr));
    QVERIFY(!widget.VerifyUserPermission(3, action(1, 1), nullptr));
    QVERIFY(widget.VerifyUserPermission(action(1, 1), nullptr));
}

void tst_VMSPermWidget::checks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("act");
    QTest::addColumn<int>("subAct");
    QTest::addColumn<bool>("askGranted");
    QTest::addColumn<bool>("permission");
    QTest::addColumn<bool>("rolePermission");

    QTest::newRow("negative role, normal user") << 0 << -1 << 1 << 1 << true << false << false;
    // A negative role is refused even for the super user, while an absent one such as 42 passes.
    QTest::newRow("negative role, super user") << 1 << -1 << 1 << 1 << true << false << false;
    QTest::newRow("super user, role absent") << 1 << 42 << 8 << 8 << false << true << true;
    QTest::newRow("role absent") << 0 << 42 << 1 << 1 << true << false << false;
    QTest::newRow("granted entry") << 0 << 5 << 1 << 1 << false << true << true;
    QTest::newRow("refused entry") << 0 << 5 << 1 << 2 << true << false << true;
    QTest::newRow("first duplicate decides") << 0 << 5 << 3 << 3 << true << false << true;
    QTest::newRow("action not listed") << 0 << 5 << 4 << 4 << true << false << true;
    QTest::newRow("queried (0,0) is any action") << 0 << 5 << 0 << 0 << false << true << true;
    QTest::newRow("empty list, (0,0)") << 0 << 7 << 0 << 0 << false << true << true;
    QTest::newRow("empty list, other action") << 0 << 7 << 1 << 1 << true << false << true;
    QTest::newRow("stored (0,0) grants no other action") << 0 << 9 << 1 << 1 << true << false << true;
    // Both numbers must be 0 to ask for any action; with (0,1) the list is searched as usual and
    // nothing matches.
    QTest::newRow("only one int zero") << 0 << 5 << 0 << 1 << true << false << true;
    QTest::newRow("user type 2 is no super user") << 2 << 42 << 1 << 1 << true << false << false;
}

void tst_VMSPermWidget::checks()
{
    QFETCH(int, type);
    QFETCH(int, role);
    QFETCH(int, act);
    QFETCH(int, subAct);
    QFETCH(bool, askGranted);
    QFETCH(bool, permission);
    QFETCH(bool, rolePermission);

    VMSPermWidget::ApplyUserAOL(rightsTable(), static_cast<DURID::userType>(type));
    VMSPermWidget widget(nullptr);
    QCOMPARE(widget.VerifyUserPermission(role, action(act, subAct, askGranted), nullptr), permission);
    QCOMPARE(widget.VerifyUserRolePermission(role), rolePermission);
}

void tst_VMSPermWidget::applyReplacesTableAndType()
{
    VMSPermWidget widget(nullptr);
    VMSPermWidget::ApplyUserAOL(rightsTable(), DURID::UserTypeSuper);
    // Role 100 is not in this table; only the super user type lets it pass.
    QVERIFY(widget.VerifyUserRolePermission(100));

    QMap<int, QList<__AolAct>> other;
    other.insert(100, {action(2, 2, true)});
    VMSPermWidget::ApplyUserAOL(other, DURID::UserTypeNormal);
    // Role 5 was in the first table, so this shows that the second call replaces the table and
    // does not merge into it.
    QVERIFY(!widget.VerifyUserRolePermission(5));
    QVERIFY(widget.VerifyUserPermission(100, action(2, 2), nullptr));

    // The caller's map is copied: changing it later changes nothing.
    other.clear();
    QVERIFY(widget.VerifyUserRolePermission(100));
}

void tst_VMSPermWidget::roleAndBaseHooks()
{
    QWidget parent;
    VMSPermWidget widget(&parent);
    QCOMPARE(widget.parentWidget(), &parent);
    QVERIFY(!widget.isWindow());
    QCOMPARE(widget.GetRole(), -1);
    widget.SetRole(12);
    QCOMPARE(widget.GetRole(), 12);
    QCOMPARE(widget.OnApplyPermissionRoles(), 0);
    VMSPermWidget::ApplyUserAOL({}, DURID::UserTypeNormal);
    QVERIFY(widget.VerifyUserPermission(action(9, 9), nullptr));
}

void tst_VMSPermWidget::subclassKeepsBothOverloads()
{
    VMSPermWidget::ApplyUserAOL(rightsTable(), DURID::UserTypeNormal);
    NarrowingForm form;
    QVERIFY(!form.VerifyUserPermission(action(1, 1), nullptr));
    // Role 5 is granted (1,1), so a true result comes from the table and not from the override,
    // which refuses everything.
    QVERIFY(form.VerifyUserPermission(5, action(1, 1), nullptr));
    // Through the base, both go to the right override.
    VMSPermWidget* base = &form;
    QVERIFY(!base->VerifyUserPermission(action(1, 1), nullptr));
    QVERIFY(!base->VerifyUserPermission(5, action(1, 2), nullptr));
}

BRENNIX_TEST_MAIN(tst_VMSPermWidget)
#include "tst_vmspermwidget.moc"

/*
 * Answers permission questions from one rights table and one user type shared by all widgets.
 * ApplyUserAOL() replaces both, and the checks that take a role read them afresh on each call, so
 * new rights count from the next question on.
 */
#include "framework/VMSPermWidget.h"

namespace DURID {

namespace {

// Touched only on the GUI thread; no lock.
QMap<int, QList<__AolAct>>& rightsTable()
{
    static QMap<int, QList<__AolAct>> table;
    return table;
}

userType s_userType = UserTypeNormal;

} // namespace

VMSPermWidget::VMSPermWidget(QWidget* parent)
    : QWidget(parent)
{
}

VMSPermWidget::~VMSPermWidget() = default;

void VMSPermWidget::ApplyUserAOL(const QMap<int, QList<__AolAct>>& table, userType type)
{
    rightsTable() = table;
    s_userType = type;
}

int VMSPermWidget::GetRole() const
{
    return m_role;
}

void VMSPermWidget::SetRole(int role)
{
    m_role = role;
}

int VMSPermWidget::OnApplyPermissionRoles()
{
    return 0;
}

bool VMSPermWidget::VerifyUserPermission(__AolAct, void*)
{
    return true;
}

bool VMSPermWidget::VerifyUserPermission(int role, __AolAct action, void*)
{
    // Comes before the super user test, so a widget left at the initial role -1 is refused even
    // for that user.
    if (role < 0)
        return false;
    if (s_userType == UserTypeSuper)
        return true;
    const auto it = rightsTable().constFind(role);
    if (it == rightsTable().constEnd())
        return false;
    // Reached only when the role is in the table; its list may be empty.
    if (action.act == 0 && action.subAct == 0)
        return true;
    // The first entry for the action decides; the granted flag asked with is ignored.
    for (const __AolAct& entry : it.value()) {
        if (entry.act == action.act && entry.subAct == action.subAct)
            return entry.granted;
    }
    return false;
}

bool VMSPermWidget::VerifyUserRolePermission(int role)
{
    if (role < 0)
        return false;
    if (s_userType == UserTypeSuper)
        return true;
    return rightsTable().contains(role);
}

} // namespace DURID

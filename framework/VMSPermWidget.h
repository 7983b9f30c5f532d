// Base of every widget that can be asked whether the logged-in user may do
// something: frameless forms and dialogs, pages and video panels. The client
// fills one process-wide table of action rights per role after login.
#pragma once

#include "foundation/BrennixExport.h"

#include <QList>
#include <QMap>
#include <QWidget>

namespace DURID {

// One action right. An action whose two ints are both 0 stands for any
// action of the role when it is the one asked about.
struct __AolAct
{
    bool granted = false;
    int act = 0;
    int subAct = 0;
};

// Kind of the logged-in user; UserTypeSuper grants every right.
enum userType : int {
    UserTypeNormal = 0,
    UserTypeSuper = 1,
};

class BRENNIX_EXPORT VMSPermWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VMSPermWidget(QWidget* parent = nullptr);
    ~VMSPermWidget() override;

    // Replaces the whole table (shared copy) and then the user type. The client
    // calls it after login and whenever the rights change. GUI thread only.
    static void ApplyUserAOL(const QMap<int, QList<__AolAct>>& table, userType type);

    int GetRole() const;
    void SetRole(int role);

    virtual int OnApplyPermissionRoles();
    // The widget's own check; the base grants everything.
    virtual bool VerifyUserPermission(__AolAct action, void* context);
    // The table check: only a queried (0,0) action matches any action of the role.
    virtual bool VerifyUserPermission(int role, __AolAct action, void* context);
    virtual bool VerifyUserRolePermission(int role);

private:
    int m_role = -1;
};

} // namespace DURID

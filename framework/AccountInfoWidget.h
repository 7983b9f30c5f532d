// The account pop-up of the title bar: user name, account type and login
// time of the logged-in user, filled by CommonInfoTile::SetAccountInfo.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/TileWidget.h"

class IVMSDataUSR;
class QLabel;

namespace DURID {

class BRENNIX_EXPORT AccountInfoWidget : public TileWidget
{
    Q_OBJECT
public:
    explicit AccountInfoWidget(QWidget* parent = nullptr);

    // Name and login time are the record's UTF-8 texts, shown as plain text;
    // an unknown account type leaves the type row as it was. Null: nothing.
    void RefreshLoginInfo(IVMSDataUSR* user);

private:
    QLabel* m_name = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_loginTime = nullptr;
};

} // namespace DURID

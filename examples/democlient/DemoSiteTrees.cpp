/*
 * Makes the demo's two trees and fills the group tree. makeGroupTree only sets the widget up, and
 * fillGroupTree has to follow to give it rows. The device tree gets a callback with the
 * application as its context, so it looks the session up through that instead of holding one from
 * here.
 */
#include "DemoSiteTrees.h"

#include "foundation/Applicatioin.h"
#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSData.h"
#include "sdk/dodazid/IVMSList.h"
#include "views/DeviceTreeView.h"
#include "views/GroupTreeView.h"

#include <QStandardItemModel>

namespace {

// The cast holds only because makeDeviceTree passes GetApp() as the context.
void* sessionOf(void* context)
{
    return static_cast<DURID::Applicatioin*>(context)->GetServer();
}

} // namespace

namespace DemoSiteTrees {

GroupTreeView* makeGroupTree(QWidget* parent)
{
    auto* tree = new GroupTreeView(parent);
    tree->setObjectName(QStringLiteral("groupTree"));
    tree->setItemType(16 | 32);
    tree->setCheckable(true);
    tree->setDragEnabled(true);
    return tree;
}

void fillGroupTree(GroupTreeView* tree, IVMSList* groups, IVMSList* views)
{
    tree->create(groups);
    auto* model = qobject_cast<QStandardItemModel*>(tree->model());
    const QIcon viewIcon = VADEvuzore::getIcon("preview", "view_normal.png", 0, 0);
    // A null model or a null views list skips the loop, leaving just what create built.
    for (int i = 0; model && views && i < views->GetCount(); ++i) {
        IVMSData* view = views->GetDataByIndex(i);
        auto* item = new QStandardItem(viewIcon, view->GetName().ToQString());
        item->setEditable(false);
        // The tree gives this reference back when the item goes.
        view->AddRef();
        item->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(view)), Qt::UserRole);
        model->appendRow(item);
    }
    // rowCount counts top-level rows only, views included: 19 rows are expanded, 20 are not.
    if (model && model->rowCount() < 20)
        tree->expandAll();
}

DeviceTreeView* makeDeviceTree(QWidget* parent)
{
    auto* tree = new DeviceTreeView(parent);
    tree->setObjectName(QStringLiteral("deviceTree"));
    tree->setItemType(4 | 8);
    tree->setCheckable(true);
    tree->setServer(sessionOf, DURID::Applicatioin::GetApp());
    return tree;
}

} // namespace DemoSiteTrees

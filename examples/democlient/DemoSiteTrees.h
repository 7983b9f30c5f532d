// The site's trees as the demo's pages show them: the group tree (groups
// with their channels and alarm inputs, the site's views after them) that
// drags groups, channels and views onto a video grid, and the device tree
// that asks the session for each device's channels as it is built.
#pragma once

class DeviceTreeView;
class GroupTreeView;
class IVMSList;
class QWidget;

namespace DemoSiteTrees {

// Channels and alarm inputs under their groups, with check boxes, dragging on.
GroupTreeView* makeGroupTree(QWidget* parent);
// Builds the tree from the session's groups and appends its views as rows
// of their own, the whole tree open when it is small.
void fillGroupTree(GroupTreeView* tree, IVMSList* groups, IVMSList* views);
// Channels and alarm inputs under their devices, with check boxes; the
// session is the application's.
DeviceTreeView* makeDeviceTree(QWidget* parent);

} // namespace DemoSiteTrees

// The item roles that the library's models, delegates and views share for
// row check boxes. Records themselves ride under Qt::UserRole.
#pragma once

#include <Qt>

enum VMSItemRole : int {
    // bool: the row's check box is checked
    CheckStateRole = Qt::UserRole + 1000,
    // bool: the row is enabled and its check box may be toggled
    CheckEnabledRole = Qt::UserRole + 1001,
};

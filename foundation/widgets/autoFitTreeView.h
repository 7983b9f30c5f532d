// A tree view whose entries show their text as tool tip when it is
// wider than the space they have. The tip comes from the view's tool-tip
// event; the model's data is never written.
#pragma once

#include "foundation/BrennixExport.h"

#include <QTreeView>

class BRENNIX_EXPORT autoFitTreeView : public QTreeView
{
public:
    explicit autoFitTreeView(QWidget* parent = nullptr);

protected:
    bool viewportEvent(QEvent* event) override;
};

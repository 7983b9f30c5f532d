// A list view with a standard item model whose entries show their text as tool tip when it is
// wider than the space they have. The tip comes from the view's tool-tip
// event; the model's data is never written.
#pragma once

#include "foundation/BrennixExport.h"

#include <QListView>

class BRENNIX_EXPORT autoFitListView : public QListView
{
public:
    explicit autoFitListView(QWidget* parent = nullptr);

protected:
    bool viewportEvent(QEvent* event) override;
};

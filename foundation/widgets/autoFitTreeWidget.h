// A tree widget whose entries show their text as tool tip when it is
// wider than the space they have. The tip comes from the view's tool-tip
// event; the model's data is never written.
#pragma once

#include "foundation/BrennixExport.h"

#include <QTreeWidget>

class BRENNIX_EXPORT autoFitTreeWidget : public QTreeWidget
{
public:
    explicit autoFitTreeWidget(QWidget* parent = nullptr);

protected:
    bool viewportEvent(QEvent* event) override;
};

// A list widget whose entries show their text as tool tip when it is
// wider than the space they have. The tip comes from the view's tool-tip
// event; the model's data is never written.
#pragma once

#include "foundation/BrennixExport.h"

#include <QListWidget>

class BRENNIX_EXPORT autoFitListWidget : public QListWidget
{
public:
    explicit autoFitListWidget(QWidget* parent = nullptr);

protected:
    bool viewportEvent(QEvent* event) override;
};

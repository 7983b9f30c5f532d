// A navigation tile for one saved preview position, with a context menu to
// bind it to the current screen, recall it or delete it. The tile of id 1
// (the default position) can only be recalled.
#pragma once

#include "foundation/BrennixExport.h"
#include "widgets/NavigationButton.h"

class QAction;
class QMenu;

class BRENNIX_EXPORT SubPreviewButton : public NavigationButton
{
    Q_OBJECT
public:
    explicit SubPreviewButton(QWidget* parent = nullptr);

signals:
    void SignalDeletePreview();
    void SignalSetPreviewScreen();
    void SignalPreviewRecall();

private slots:
    // Opens the menu at the cursor without a nested loop, so a slot of an
    // action may delete the tile.
    void OnShowMenu(QPoint pos);

private:
    QMenu* m_menu = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_setScreenAction = nullptr;
    QAction* m_recallAction = nullptr;
};

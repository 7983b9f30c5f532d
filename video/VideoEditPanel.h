// The layout editor: a video panel in edit mode whose plain cells show their
// numbers. The user drags a translucent rectangle over cells and merges them
// into one, restores the plain split of the base, or asks to save; the
// client then stores the panel's grid layout (GetGridLayout) itself, for
// example into a panel-layout record with VideoPanelLayout::CopyTo.
//
// A merge takes the smallest rectangle of whole cells around the selection,
// so every layout the editor leaves covers its base exactly once. GUI thread
// only.
#pragma once

#include "video/VideoPanel.h"

#include <QPoint>

#include <memory>

class QAction;

namespace DURID {

class EditToolBar;
class VideoPanelMask;

class BRENNIX_EXPORT VideoEditPanel : public VideoPanel
{
    Q_OBJECT
public:
    // Plain cells in edit mode; the menu holds merge, cancel, restore and save.
    explicit VideoEditPanel(QWidget* parent);
    ~VideoEditPanel() override;

    // A double click on a cell does nothing here: the editor enlarges no cell.
    bool OnGridEvent(VideoPanelGrid* grid, QEvent* event) override;

signals:
    // The user asked to save; the layout to store is GetGridLayout().
    void SignalSaveLayout();

public slots:
    // Merges the cells under the selection into one and hides the selection.
    // Nothing happens without a selection, when it holds fewer than two
    // cells, or when the result would not cover the base exactly.
    void OnGridMerge();
    // Hides the selection.
    void OnCancelGridMerge();
    // Emits SignalSaveLayout.
    void OnSave();
    // Splits the layout into 1x1 cells of its base again and shows them all;
    // refused (the layout stays) when that would make more than
    // VideoPanelLayout::MaxCells cells.
    void OnRestore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ShowEditMask();
    void HideEditMask();
    void popupMenu(const QPoint& globalPos, bool onSelection);

    // Made without a parent and never shown here; owned by the panel.
    std::unique_ptr<EditToolBar> m_editBar;
    VideoPanelMask* m_mask;
    QPoint m_pressPoint;
    QPoint m_currentPoint;
    QAction* m_mergeAction = nullptr;
    QAction* m_cancelAction = nullptr;
    QAction* m_restoreAction = nullptr;
    QAction* m_saveAction = nullptr;
    // A left press reached the panel and its button is still down.
    bool m_selecting = false;
};

} // namespace DURID

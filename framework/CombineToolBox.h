// The side bar of a combined page: a tool box 200 pixels wide that folds into
// a 40-pixel column of icon tiles, one per group, whose hover pop-ups the
// client fills with that group's entries (GetIconBtn). The toggle button
// "toolboxtoggle" switches between the two views.
#pragma once

#include "foundation/BrennixExport.h"

#include <QList>
#include <QString>
#include <QWidget>

class QFrame;
class QToolButton;
class QVBoxLayout;

namespace DURID {
class CommonInfoTile;
class ToolBox;
class ToolBoxWidget;
} // namespace DURID

class BRENNIX_EXPORT CombineToolBox : public QWidget
{
    Q_OBJECT
    // Writing sets the flag only; the views change through ShowNormal and Iconize.
    Q_PROPERTY(bool vmsiconized READ IsIconized WRITE SetIconized)
public:
    explicit CombineToolBox(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // A group headed by text and the icon file, and its tile.
    DURID::ToolBoxWidget* AddItem(const QString& icon, const QString& text);
    // A group whose item area holds client, shown in the side bar while the
    // group is open, and its tile. The third argument is not used.
    DURID::ToolBoxWidget* AddItem(QWidget* client, const QString& icon, const QString& unused, const QString& text);

    void SetIconized(bool iconized);
    bool IsIconized() const;

    DURID::ToolBox* GetToolBox() const;
    QFrame* GetIconBox() const;
    // The tile of that group; null for an index outside the groups.
    DURID::CommonInfoTile* GetIconBtn(int index) const;

public slots:
    void OnToggle();
    void ShowNormal();
    void Iconize();
    void SetCurrentTab(int tabindex, int subindex);
    // In both views: the group's entries in the tool box, the entries of its
    // tile's pop-up. An index outside the groups changes neither.
    void SetEnable(int tabindex, int subindex, bool enable);

private:
    void InitUI();
    DURID::CommonInfoTile* addTile(const QString& icon);
    void showView(bool iconized);

    bool m_iconized = false;
    QToolButton* m_toggle = nullptr;
    QFrame* m_sider = nullptr;
    DURID::ToolBox* m_toolBox = nullptr;
    QFrame* m_iconBox = nullptr;
    QVBoxLayout* m_iconLayout = nullptr;
    QList<DURID::CommonInfoTile*> m_tiles;
};

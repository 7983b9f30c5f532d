// The entry-list pop-up of a list tile: the menu entries of one tool-box
// group as MenuButtons, optionally as main entries each followed by a
// separator and its sub-entries (sub-item mode).
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/TileWidget.h"

#include <QList>
#include <QString>

class QVBoxLayout;

namespace DURID {

class MenuButton;

class BRENNIX_EXPORT IconInfoWidget : public TileWidget
{
    Q_OBJECT
public:
    explicit IconInfoWidget(QWidget* parent = nullptr);

    // A positive count switches on sub-item mode; the pop-up becomes
    // 200 x 40 * (n + 1).
    void SetIconSubnum(int n);
    int GetIconSubnum() const;

    // Appends a main entry (and, in sub-item mode, its 2-pixel separator).
    MenuButton* addmainitem(const QString& text);
    // In sub-item mode appends a sub-entry below the entries so far; outside
    // it the new button is placed nowhere and belongs to the caller.
    MenuButton* addsubitem(const QString& text);
    // Outside sub-item mode enables the whole pop-up. In sub-item mode a
    // non-negative index enables the entries of that sub index, a negative
    // one every entry and the pop-up. An index above the entry count does
    // nothing.
    void SetEnable(int index, bool enable);

    QList<MenuButton*> items() const;

private:
    QVBoxLayout* m_layout = nullptr;
    int m_subnum = 0;
    QList<MenuButton*> m_items;
};

} // namespace DURID

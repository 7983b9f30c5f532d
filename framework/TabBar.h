// The tab bar of the page tab widget: fixed-width tabs, an optional fixed
// main tab 0, an overflow menu button and dragging a tab out of the bar.
// GUI thread only.
#pragma once

#include "foundation/BrennixExport.h"

#include <QRect>
#include <QTabBar>

class QPushButton;

namespace DURID {

class BRENNIX_EXPORT TabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent = nullptr);
    ~TabBar() override;

    void SetFixMainTab(bool fixed);
    bool IsFixMainTab() const;
    void showButton();
    void hideButton();
    // The menu button's x, 0 without one.
    int getButtonPosX() const;
    // Sets the drop marker and repaints the area.
    void updateRect(QRect repaintArea, QRect marker);
    QRect dropMarker() const;

signals:
    void menuBtnClicked();
    void outOfArea(int nIndex);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Every tab is as wide as the tab widget's tab width.
    QSize tabSizeHint(int index) const override;

private:
    QRect m_marker;
    QPushButton* m_menuButton = nullptr;
    bool m_fixMainTab = false;
    int m_pressOffsetX = 0;
    bool m_draggingOut = false;
};

} // namespace DURID

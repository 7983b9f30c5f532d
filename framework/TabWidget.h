// The tab container of the main and auxiliary windows. It keeps every page
// in its own ordered list, gives tabs to as many as fit and offers the rest
// in an overflow menu, lets a tab be dragged out (tabDragEnded: the main
// window makes an auxiliary window) or dropped onto another window's bar,
// and closes its window when its last tab goes.
//
// A page is in exactly one tab widget's list or in none. The widgets share a
// process-wide record of which one lists a page. GUI thread only.
#pragma once

#include "foundation/BrennixExport.h"

#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTabWidget>

#include <vector>

class QAction;
class QMimeData;

namespace DURID {

class TabBar;

class BRENNIX_EXPORT TabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabWidget(QWidget* parent = nullptr);
    ~TabWidget() override;

    // With a fixed main tab: inserts the page after it and selects it.
    void addMainTab(void* page, const QIcon& icon, const QString& text);
    int addCustomTab(QWidget* page, const QIcon& icon, const QString& text);
    void insertCustomTab(int index, QWidget* page, const QIcon& icon, const QString& text, bool check);
    void RemoveTab(int index);
    void RemoveTab(void* page);
    // Takes every listed page out; pages now held elsewhere stay where they are.
    void RemoveAll();
    // Takes the page of the tab out and unparents it, without closing the
    // window when it was the last tab (the caller decides); null without one.
    QWidget* TakePage(int index);
    void ShowTab(int listIndex);
    void pageHideToShow(void* page);
    int GetPageIndexInTabList(void* page) const;
    void OnCloseAll();

    void checkTabs();
    void setAvaiTabCount();
    void btnChShow();
    void SetTabWidth(int width);
    int GetTabWidth() const;
    bool IsFixMainTab() const;
    void setFixTab(int value);
    QRect targetSquare(QPoint pos) const;

    TabBar* GetTabBar() const;
    int GetVisibleTabCount() const;
    // The listed pages in tab order, overflow pages included.
    QList<QWidget*> GetPages() const;

    // The tab text for text, elided when too wide; true when it was cut.
    bool checkText(QString& text) const;

signals:
    void tabDragEnded(int pageId, QPoint pos);

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void starDrag(int index);
    void endDrag(QPoint pos);
    void OnCloseTab(int index);
    void changeIcon(int index);
    void popMenu();
    void popMenuClicked(QAction* action);
    void tabMenuMoved(int from, int to);
    void TimeDrag(int index);

private:
    void setPageHideStatus();
    void btnDelOrAdd();
    void menuChShow(int listIndex);
    void closeTab(int index, bool honourFixedTab);
    int listIndexOf(const QWidget* page) const;
    void listInsert(int index, QWidget* page);
    void listErase(const QWidget* page);
    // Removes the page's own tab here, if any; its former index or -1.
    int takeOwnTab(QWidget* page);
    void addTabFor(int index, QWidget* page, const QIcon& icon, const QString& text);
    void closeWindowWhenEmpty();
    QVector<QRect> tabRects() const;
    bool isOurDrag(const QMimeData* data, QObject* source) const;

    std::vector<QPointer<QWidget>> m_pages;
    int m_visibleCount = 2;
    QRect m_previousMarker;
    QRect m_currentMarker;
    int m_dragPageId = -1;
    TabBar* m_tabBar = nullptr;
    int m_dragTimerId = 0;
    int m_dragIndex = -1;
    int m_tabWidth = 176;
    int m_fixTab = 0;
    bool m_dragging = false;
    bool m_closeAfterDrag = false;
    bool m_moving = false;
};

} // namespace DURID

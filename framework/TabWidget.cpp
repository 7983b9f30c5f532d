/*
 * Keeps an ordered list of pages of which only the first few have tabs; the others are reached
 * through the overflow menu. checkTabs restores that rule after a change: it counts how many tabs
 * fit, takes tabs off the pages beyond and gives tabs to listed pages that now fit. A table shared
 * by all tab widgets records who lists a page, so inserting it here takes it off another widget's
 * list. Dragging a tab out runs TimeDrag, a timer and starDrag, while the receiving widget's
 * dropEvent inserts the page.
 */
#include "framework/TabWidget.h"

#include "framework/PageBase.h"
#include "framework/TabBar.h"
#include "framework/TabWidget_p.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHash>
#include <QMenu>
#include <QMimeData>
#include <QResizeEvent>
#include <QTimerEvent>

namespace {

const QString kDragFormat = QStringLiteral("the dragpage address");

// Which tab widget lists a page. A page is in one list or in none.
QHash<const QWidget*, QPointer<DURID::TabWidget>>& listOwners()
{
    static QHash<const QWidget*, QPointer<DURID::TabWidget>> owners;
    return owners;
}

// The page the running drag of a tab widget carries, and that widget.
QPointer<QWidget> s_dragPage;
// Both are set only while drag->exec runs in starDrag; isOurDrag checks a drop against them.
QPointer<DURID::TabWidget> s_dragSource;

DURID::PageBase* asPage(QWidget* widget)
{
    return qobject_cast<DURID::PageBase*>(widget);
}

QIcon pageIcon(QWidget* widget, EmButtonStatus state)
{
    // A page need not be a PageBase; a plain widget gets an empty icon here and its window title
    // in pageTitle.
    DURID::PageBase* page = asPage(widget);
    return page ? page->GetIcon(state) : QIcon();
}

QString pageTitle(QWidget* widget)
{
    DURID::PageBase* page = asPage(widget);
    return page ? page->title() : widget->windowTitle();
}

} // namespace

// The menu button takes 35 pixels and the rest is divided by the tab width, rounding down, with a
// minimum of two. A width of 1000 with 176-pixel tabs gives 965 / 176 = 5; a width of 300 gives 1,
// raised to 2.
int Brennix::visibleTabCount(int widgetWidth, int tabWidth)
{
    if (tabWidth <= 0)
        return 2;
    return qMax(2, (widgetWidth - 35) / tabWidth);
}

// Returns the marker's x in bar coordinates, or -1 for a bar without tabs. With three 176-pixel
// tabs from 0, x = 200 lies 24 into tab 1, in its left half, so the marker goes to 176. x = 300
// lies 124 into it, so the marker goes to 352, and x = 600 is off every tab and gives 528.
int Brennix::dropMarkerX(const QVector<QRect>& tabRects, int current, int tabWidth, bool fixedMainTab, int x)
{
    if (tabRects.isEmpty())
        return -1;
    int under = -1;
    for (int i = 0; i < tabRects.size(); ++i) {
        if (x >= tabRects[i].left() && x <= tabRects[i].right()) {
            under = i;
            break;
        }
    }
    if (under < 0) // off every tab; the position may be anything a drag claims
        return tabRects.last().left() + tabWidth;
    const int x0 = tabRects[under].left();
    const int x1 = tabRects[under].right() + 1;
    const int dx = x - x0; // x lies inside this tab: no overflow
    // Next to the current tab the 4-pixel marker shifts left by its own width, so it ends just
    // before that tab: 172 instead of 176. A fixed main tab skips this branch, as nothing may go
    // before it.
    if (dx < tabWidth / 2 && !(fixedMainTab && under == 0))
        return under == current ? x0 - 4 : x0;
    if (dx > tabWidth)
        return tabRects.last().left() + tabWidth;
    return under == current - 1 ? x1 - 4 : x1;
}

// Must choose the same gap as dropMarkerX, or the page lands away from the marker. With the same
// three tabs, x = 200 gives 1, x = 300 gives 2 and x = 600 gives 3. The index counts the tabs
// before the dragged page is taken out; insertCustomTab corrects for that.
int Brennix::dropIndex(const QVector<QRect>& tabRects, int tabWidth, bool fixedMainTab, int x)
{
    int under = -1;
    for (int i = 0; i < tabRects.size(); ++i) {
        if (x >= tabRects[i].left() && x <= tabRects[i].right()) {
            under = i;
            break;
        }
    }
    if (under == 0 && fixedMainTab)
        return 1;
    if (under < 0)
        return tabRects.size();
    const int dx = x - tabRects[under].left();
    if (dx < tabWidth / 2)
        return under;
    if (dx <= tabWidth)
        return under + 1;
    return tabRects.size();
}

namespace DURID {

TabWidget::TabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    setAcceptDrops(true);
    setMouseTracking(true);
    m_tabBar = new TabBar(this);
    // The bar must be in place before setMovable and setTabsClosable, which act on the bar
    // installed at the time.
    setTabBar(m_tabBar);
    setMovable(true);
    setTabsClosable(true);
    setDocumentMode(true);
    connect(m_tabBar, &QTabBar::tabCloseRequested, this, &TabWidget::OnCloseTab);
    connect(m_tabBar, &TabBar::outOfArea, this, &TabWidget::TimeDrag);
    connect(this, &QTabWidget::currentChanged, this, &TabWidget::changeIcon);
    connect(m_tabBar, &TabBar::menuBtnClicked, this, &TabWidget::popMenu);
    connect(m_tabBar, &QTabBar::tabMoved, this, &TabWidget::tabMenuMoved);
}

TabWidget::~TabWidget()
{
    // Only entries that still name this widget are removed, so a page listed elsewhere keeps its
    // owner.
    auto& owners = listOwners();
    for (const QPointer<QWidget>& page : m_pages) {
        if (page && owners.value(page) == this)
            owners.remove(page);
    }
}

// ---- The page list ----------------------------------------------------------

int TabWidget::listIndexOf(const QWidget* page) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == page)
            return int(i);
    }
    return -1;
}

void TabWidget::listInsert(int index, QWidget* page)
{
    // Out of any list first, this one included: a page is listed once.
    QPointer<TabWidget> owner = listOwners().value(page);
    if (owner)
        owner->listErase(page);
    // Clamped after the erase, which may have shortened this same list: moving entry 2 of three
    // pages to index 3 leaves two entries, so it goes in at 2.
    index = qBound(0, index, int(m_pages.size()));
    m_pages.insert(m_pages.begin() + index, QPointer<QWidget>(page));
    listOwners().insert(page, this);
}

void TabWidget::listErase(const QWidget* page)
{
    // Changes the list, the owner table and the page's auxiliary window, but neither its tab nor
    // its parent; those are left to the caller.
    const int index = listIndexOf(page);
    if (index < 0)
        return;
    m_pages.erase(m_pages.begin() + index);
    if (listOwners().value(page) == this)
        listOwners().remove(page);
    // Out of a tab widget, a page belongs to no auxiliary window.
    if (PageBase* base = asPage(const_cast<QWidget*>(page)))
        base->SetAuxiliaryWindow(nullptr);
}

QList<QWidget*> TabWidget::GetPages() const
{
    // Overflow pages are included and deleted ones skipped, so positions here can differ from list
    // indexes.
    QList<QWidget*> pages;
    for (const QPointer<QWidget>& page : m_pages) {
        if (page)
            pages.append(page);
    }
    return pages;
}

int TabWidget::takeOwnTab(QWidget* page)
{
    // Removing a tab that is about to come back must not close the window.
    const int existing = indexOf(page);
    // Returns the tab's former index, or -1 if the page had none; m_moving makes tabRemoved ignore
    // the removal.
    if (existing >= 0) {
        m_moving = true;
        removeTab(existing);
        m_moving = false;
    }
    return existing;
}

void TabWidget::addTabFor(int index, QWidget* page, const QIcon& icon, const QString& text)
{
    QString shown = text;
    const bool cut = checkText(shown);
    const int at = insertTab(qBound(0, index, count()), page, icon, shown);
    QString full = text;
    full.remove(QLatin1Char('\n'));
    // The tooltip carries the full title on one line, and only when the tab shows a shortened one.
    setTabToolTip(at, cut ? full : QString());
}

int TabWidget::addCustomTab(QWidget* page, const QIcon& icon, const QString& text)
{
    if (!page)
        return -1;
    // Appended to the list, behind any overflow pages; the tab goes last.
    takeOwnTab(page);
    listInsert(int(m_pages.size()), page);
    addTabFor(count(), page, icon, text);
    return indexOf(page);
}

void TabWidget::insertCustomTab(int index, QWidget* page, const QIcon& icon, const QString& text, bool check)
{
    if (!page)
        return;
    index = qBound(0, index, count());
    // A page that already has a tab here moves; one held by another widget
    // leaves that widget when it is reparented into this one.
    const int existing = takeOwnTab(page);
    // Taking out an earlier tab shifts the target left. With tabs A, B, C, moving A to index 2
    // becomes index 1 after the removal and yields B, A, C.
    if (existing >= 0 && existing < index)
        --index;
    // The tab index serves as list index too, because tabs mirror the front of the list.
    listInsert(index, page);
    addTabFor(index, page, icon, text);
    if (check)
        checkTabs();
}

void TabWidget::addMainTab(void* page, const QIcon& icon, const QString& text)
{
    if (!IsFixMainTab() || !page)
        return;
    // The cast checks nothing: the caller must pass an address that was converted from a QWidget
    // pointer.
    auto* widget = static_cast<QWidget*>(page);
    insertCustomTab(1, widget, icon, text, true);
    setCurrentWidget(widget);
}

void TabWidget::RemoveTab(int index)
{
    QWidget* page = widget(index);
    if (!page)
        return;
    // Not marked as a move, so taking the last tab can close the window through tabRemoved.
    // RemoveAll has then emptied the list, and the call below finds nothing to do.
    removeTab(index);
    RemoveTab(static_cast<void*>(page));
}

void TabWidget::RemoveTab(void* pointer)
{
    auto* page = static_cast<QWidget*>(pointer);
    if (listIndexOf(page) < 0)
        return;
    listErase(page);
    if (PageBase* base = asPage(page))
        base->SetPageHide(false);
    // The page is detached, not deleted; it has no parent afterwards, so its lifetime is up to the
    // caller.
    if (isAncestorOf(page))
        page->setParent(nullptr);
}

QWidget* TabWidget::TakePage(int index)
{
    QWidget* page = widget(index);
    if (!page)
        return nullptr;
    // Unlike RemoveTab, this leaves the window open even when its last page is taken; the flag
    // also covers the setParent below.
    m_moving = true;
    removeTab(index);
    listErase(page);
    if (PageBase* base = asPage(page))
        base->SetPageHide(false);
    if (isAncestorOf(page))
        page->setParent(nullptr);
    m_moving = false;
    return page;
}

void TabWidget::RemoveAll()
{
    // Iterates over a copy, because listErase changes m_pages inside the loop.
    const std::vector<QPointer<QWidget>> pages = m_pages;
    for (const QPointer<QWidget>& page : pages) {
        if (!page)
            continue;
        listErase(page);
        if (PageBase* base = asPage(page))
            base->SetPageHide(false);
        // A page already moved into another window stays there.
        if (isAncestorOf(page))
            page->setParent(nullptr);
    }
    m_pages.clear();
}

int TabWidget::GetPageIndexInTabList(void* page) const
{
    return listIndexOf(static_cast<QWidget*>(page));
}

void TabWidget::ShowTab(int listIndex)
{
    menuChShow(listIndex);
}

void TabWidget::pageHideToShow(void* page)
{
    const int index = listIndexOf(static_cast<QWidget*>(page));
    if (index >= 0)
        menuChShow(index);
}

// ---- Visible tabs and the overflow menu ------------------------------------

void TabWidget::setAvaiTabCount()
{
    m_visibleCount = Brennix::visibleTabCount(width(), m_tabWidth);
}

void TabWidget::checkTabs()
{
    // Pages deleted by their owner drop out of the list.
    for (auto it = m_pages.begin(); it != m_pages.end();)
        it = it->isNull() ? m_pages.erase(it) : it + 1;
    // The count must be fresh before the steps below, which all compare against it. With seven
    // pages and room for five, the menu button appears and entries 5 and 6 lose their tabs.
    setAvaiTabCount();
    if (m_visibleCount >= int(m_pages.size()))
        m_tabBar->hideButton();
    else
        m_tabBar->showButton();
    btnChShow();
}

void TabWidget::btnChShow()
{
    // Surplus tabs go first: btnDelOrAdd uses count() to tell how many places are free and which
    // page comes next.
    setPageHideStatus();
    btnDelOrAdd();
}

void TabWidget::setPageHideStatus()
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        QWidget* page = m_pages[i];
        if (!page)
            continue;
        const bool hidden = int(i) >= m_visibleCount;
        if (PageBase* base = asPage(page))
            base->SetPageHide(hidden);
        // An overflow page loses its tab and parent but stays listed, so the menu can bring it
        // back. m_moving keeps the window open meanwhile.
        if (hidden && indexOf(page) >= 0) {
            m_moving = true;
            page->setParent(nullptr);
            m_moving = false;
        }
    }
}

void TabWidget::btnDelOrAdd()
{
    // Tabs mirror the front of the list, so the next page without one is entry count(): with three
    // tabs, five pages and room for four, entry 3 is added.
    while (count() < m_visibleCount && count() < int(m_pages.size())) {
        QWidget* page = m_pages[size_t(count())];
        // Without this exit the loop would not end on an entry that already has a tab, since
        // count() would stay the same.
        if (!page || indexOf(page) >= 0)
            break;
        addTabFor(count(), page, pageIcon(page, EmButtonNormal), pageTitle(page));
    }
}

void TabWidget::menuChShow(int listIndex)
{
    if (listIndex < 0 || listIndex >= int(m_pages.size()))
        return;
    QWidget* page = m_pages[size_t(listIndex)];
    if (!page)
        return;
    // A page from the overflow goes to the front, behind a fixed main tab, and checkTabs then
    // pushes out the last visible one. With a fixed main tab, seven pages and room for five,
    // showing entry 6 puts it at 1, and the former entry 4 slides to 5 and loses its tab.
    if (indexOf(page) >= 0) {
        setCurrentWidget(page);
        return;
    }
    // insertCustomTab takes the old list entry out.
    insertCustomTab(IsFixMainTab() ? 1 : 0, page, pageIcon(page, EmButtonNormal), pageTitle(page), false);
    setCurrentWidget(page);
    checkTabs();
}

void TabWidget::popMenu()
{
    // Lists visible pages as well as overflow ones; choosing a visible page just makes it current.
    QMenu menu(this);
    for (const QPointer<QWidget>& page : m_pages) {
        if (!page)
            continue;
        QAction* action = menu.addAction(asPage(page) ? asPage(page)->GetMenuIcon(EmButtonNormal) : QIcon(),
                                         pageTitle(page));
        // Chosen by the page itself, so equal titles are no problem.
        action->setData(QVariant::fromValue<QObject*>(page.data()));
    }
    connect(&menu, &QMenu::triggered, this, &TabWidget::popMenuClicked);
    menu.exec(m_tabBar->mapToGlobal(QPoint(m_tabBar->getButtonPosX(), m_tabBar->height())));
}

void TabWidget::popMenuClicked(QAction* action)
{
    if (!action)
        return;
    auto* page = qobject_cast<QWidget*>(action->data().value<QObject*>());
    const int index = listIndexOf(page);
    if (index >= 0)
        menuChShow(index);
}

bool TabWidget::checkText(QString& text) const
{
    text.remove(QLatin1Char('\n'));
    const int width = fontMetrics().horizontalAdvance(text);
    // Leaves 96 of 176 pixels for the text. A title 95 wide is kept; one 120 wide is elided to 96,
    // and the true result makes addTabFor set a tooltip.
    if (width + 80 < 176)
        return false;
    text = fontMetrics().elidedText(text, Qt::ElideRight, 96);
    return true;
}

void TabWidget::changeIcon(int current)
{
    for (int i = 0; i < count(); ++i) {
        PageBase* page = asPage(widget(i));
        if (!page)
            continue;
        // The bound-screen icon takes precedence, even on the current tab.
        if (!page->BindingScreen().isEmpty())
            setTabIcon(i, page->GetIcon(EmButtonBindScreen));
        else
            setTabIcon(i, page->GetIcon(i == current ? EmButtonCurrent : EmButtonNormal));
    }
}

void TabWidget::tabMenuMoved(int from, int to)
{
    // The bar has already moved the tab; the list follows so that tab and list indexes keep
    // matching. Moving 0 to 2 in A, B, C erases A, then inserts it at 2, giving B, C, A.
    if (from < 0 || to < 0 || from >= int(m_pages.size()) || to >= int(m_pages.size()))
        return;
    QPointer<QWidget> page = m_pages[size_t(from)];
    m_pages.erase(m_pages.begin() + from);
    m_pages.insert(m_pages.begin() + to, page);
}

// ---- Closing -----------------------------------------------------------------

void TabWidget::OnCloseTab(int index)
{
    closeTab(index, true);
}

void TabWidget::OnCloseAll()
{
    // Runs backwards so that closing a tab does not shift the indexes still to come; tab 0 is
    // kept, fixed or not.
    for (int i = count() - 1; i >= 1; --i) {
        closeTab(i, false);
        setAvaiTabCount();
    }
}

void TabWidget::closeTab(int index, bool honourFixedTab)
{
    if (honourFixedTab && index == 0 && IsFixMainTab())
        return;
    QPointer<QWidget> page = widget(index);
    if (!page)
        return;
    // The only tab keeps its list entry for now; if its removal closes the window,
    // closeWindowWhenEmpty clears the list through RemoveAll.
    if (count() > 1)
        listErase(page);
    if (PageBase* base = asPage(page)) {
        base->OnUnload();
        base->OnStandalone();
    } else {
        page->setParent(nullptr);
    }
    // A page whose own hook kept it here still loses its tab.
    if (page && indexOf(page) >= 0)
        removeTab(indexOf(page));
    checkTabs();
}

void TabWidget::tabInserted(int) {}

void TabWidget::tabRemoved(int)
{
    // Code that takes a tab out only to move, hide or hand over its page sets m_moving, so it
    // never closes the window from here.
    if (m_moving || count() > 0)
        return;
    if (m_dragging) {
        // Never close (and so delete) the window under its own running drag.
        m_closeAfterDrag = true;
        // starDrag picks the flag up once the drag has ended.
        return;
    }
    closeWindowWhenEmpty();
}

void TabWidget::closeWindowWhenEmpty()
{
    QWidget* top = window();
    // A tab widget that is itself the top-level window is not closed.
    if (!top || top == this || count() > 0)
        return;
    // Pages are detached before the close, so a window that deletes itself does not delete them as
    // its children.
    RemoveAll();
    top->close();
}

void TabWidget::resizeEvent(QResizeEvent* event)
{
    QTabWidget::resizeEvent(event);
    checkTabs();
}

// ---- Dragging a tab out ----------------------------------------------------

void TabWidget::TimeDrag(int index)
{
    m_tabBar->update();
    m_dragIndex = index;
    if (m_dragTimerId)
        killTimer(m_dragTimerId);
    // Starting from the event loop lets the bar's mouse handler, which emitted outOfArea, return
    // first; drag->exec would otherwise block inside it. A repeated request restarts the timer
    // with the newer index.
    m_dragTimerId = startTimer(12);
}

void TabWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_dragTimerId) {
        QTabWidget::timerEvent(event);
        return;
    }
    // startTimer repeats, so the timer is killed to start just one drag.
    killTimer(m_dragTimerId);
    m_dragTimerId = 0;
    starDrag(m_dragIndex);
}

void TabWidget::starDrag(int index)
{
    if (index == 0 && IsFixMainTab())
        return;
    QPointer<QWidget> page = widget(index);
    if (!page)
        return;
    // drag->exec runs a nested event loop in which the widget, its window or the page may be
    // destroyed, hence the guarded pointers.
    QPointer<TabWidget> self(this);
    QPointer<QWidget> top = window() != this ? window() : nullptr;
    const int listIndex = listIndexOf(page);

    // Saved now because endDrag reports it after the drag; -1 stands for a page that is not a
    // PageBase.
    m_dragPageId = asPage(page) ? asPage(page)->GetId() : -1;
    const QPixmap picture = page->grab().scaled(640, 400, Qt::IgnoreAspectRatio);
    const bool onlyTab = count() == 1;
    // A window's only page stays inside it and the whole window is hidden; otherwise the page
    // alone is detached and unlisted before the drag.
    if (onlyTab && top)
        top->hide();

    auto* mime = new QMimeData;
    mime->setData(kDragFormat, QByteArray::number(quintptr(page.data())));
    if (!onlyTab) {
        m_moving = true;
        page->setParent(nullptr);
        m_moving = false;
        listErase(page);
    }

    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(picture);
    s_dragPage = page;
    s_dragSource = this;
    m_dragging = true;
    const Qt::DropAction result = drag->exec(Qt::MoveAction);
    s_dragPage = nullptr;
    s_dragSource = nullptr;
    // Checked before any member is touched; the two shared pointers above are not members and are
    // cleared either way.
    if (!self)
        return;
    m_dragging = false;

    // No target took the page. A lone tab's window moves to the cursor; otherwise tabDragEnded
    // gives its receivers the chance to take the page, and one that lists it in a tab widget
    // prevents the reinsertion below.
    if (result != Qt::MoveAction) {
        m_tabBar->updateRect(m_tabBar->rect(), QRect());
        if (onlyTab && top && top->isHidden()) {
            // The window of a single tab follows the drag.
            top->move(QCursor::pos());
            top->show();
        } else {
            endDrag(QCursor::pos());
        }
    } else if (onlyTab && top && top->isHidden() && count() > 0) {
        top->show(); // dropped back onto its own bar
    }

    // Nobody took the page: it comes back rather than being lost.
    if (self && page && !listOwners().value(page)) {
        insertCustomTab(listIndex, page, pageIcon(page, EmButtonNormal), pageTitle(page), false);
    }
    // Tested again, since receivers of tabDragEnded ran in between.
    if (!self)
        return;
    m_dragPageId = -1;
    if (m_closeAfterDrag) {
        m_closeAfterDrag = false;
        // Checks count() again, so a tab that arrived in the meantime keeps the window open.
        closeWindowWhenEmpty();
        return;
    }
    checkTabs();
}

void TabWidget::endDrag(QPoint pos)
{
    qDebug("endDrag,pageid==>%d", m_dragPageId);
    emit tabDragEnded(m_dragPageId, pos);
}

// ---- Dropping a page onto the bar -----------------------------------------

QVector<QRect> TabWidget::tabRects() const
{
    // The rectangles are in bar coordinates, so positions compared with them must first be mapped
    // to the bar.
    QVector<QRect> rects;
    for (int i = 0; i < m_tabBar->count(); ++i)
        rects.append(m_tabBar->tabRect(i));
    return rects;
}

bool TabWidget::isOurDrag(const QMimeData* data, QObject* source) const
{
    // Only the drag a tab widget of this process started, carrying the page
    // it names; the address is compared, never turned into a pointer.
    if (!data || !data->hasFormat(kDragFormat) || !s_dragPage || !s_dragSource)
        return false;
    if (source != s_dragSource.data())
        return false;
    return data->data(kDragFormat) == QByteArray::number(quintptr(s_dragPage.data()));
}

QRect TabWidget::targetSquare(QPoint pos) const
{
    return QRect(pos.x(), 0, 4, m_tabBar->height());
}

void TabWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering is judged by the format alone; dragMoveEvent limits the target to the bar's strip,
    // and dropEvent applies the full isOurDrag test.
    if (event->mimeData()->hasFormat(kDragFormat))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TabWidget::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint pos = m_tabBar->mapFrom(this, event->pos());
    if (!event->mimeData()->hasFormat(kDragFormat) || pos.y() >= m_tabBar->height()) {
        m_tabBar->updateRect(m_tabBar->rect(), QRect());
        event->ignore();
        return;
    }
    const int x = Brennix::dropMarkerX(tabRects(), currentIndex(), m_tabWidth, IsFixMainTab(), pos.x());
    m_previousMarker = m_currentMarker;
    // Without tabs x is -1, and the null rectangle means no marker is painted.
    m_currentMarker = x >= 0 ? targetSquare(QPoint(x, 0)) : QRect();
    m_tabBar->updateRect(m_tabBar->rect(), m_currentMarker);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TabWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_currentMarker = QRect();
    m_tabBar->updateRect(m_tabBar->rect(), QRect());
    event->accept();
}

void TabWidget::dropEvent(QDropEvent* event)
{
    const QPoint pos = m_tabBar->mapFrom(this, event->pos());
    if (!isOurDrag(event->mimeData(), event->source()) || pos.y() >= m_tabBar->height()) {
        event->ignore();
        return;
    }
    QWidget* page = s_dragPage;
    const int index = Brennix::dropIndex(tabRects(), m_tabWidth, IsFixMainTab(), pos.x());
    // Also handles a page from another tab widget, as listInsert takes it off that widget's list.
    insertCustomTab(index, page, pageIcon(page, EmButtonCurrent), pageTitle(page), true);
    setCurrentWidget(page);
    m_currentMarker = QRect();
    m_tabBar->updateRect(m_tabBar->rect(), QRect());
    // This action becomes the result of drag->exec, which tells starDrag that the page was taken.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

// ---- Small accessors -----------------------------------------------------------

void TabWidget::SetTabWidth(int width)
{
    m_tabWidth = width;
    m_tabBar->setIconSize(m_tabBar->iconSize()); // lays the tabs out anew
    checkTabs();
}

int TabWidget::GetTabWidth() const
{
    return m_tabWidth;
}

bool TabWidget::IsFixMainTab() const
{
    return m_tabBar->IsFixMainTab();
}

void TabWidget::setFixTab(int value)
{
    m_fixTab = value;
}

TabBar* TabWidget::GetTabBar() const
{
    return m_tabBar;
}

int TabWidget::GetVisibleTabCount() const
{
    // How many tabs fit as of the last setAvaiTabCount, not how many exist.
    return m_visibleCount;
}

} // namespace DURID

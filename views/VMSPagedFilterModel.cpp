/*
 * Paging, filtering and sorting all rest on one range of source rows, which pageRows works out
 * from the page number, the page size and the source's row count. filterAcceptsRow tests each
 * source row against that range before matching texts, so a page change only has to store the
 * number and invalidate the proxy. Sorting bypasses the proxy's own ordering: it computes a new
 * order for the range and has the source rearrange its rows.
 */
#include "views/VMSPagedFilterModel.h"

#include "views/VMSSortKeys_p.h"

#include <QRegExp>
#include <QRegularExpression>

#include <algorithm>

VMSPagedFilterModel::VMSPagedFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

QVariant VMSPagedFilterModel::data(const QModelIndex& index, int role) const
{
    if (!m_source)
        return QVariant();
    return QSortFilterProxyModel::data(index, role);
}

void VMSPagedFilterModel::setSourceModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    // Null for a model of another type; the base still receives it, but filterAcceptsRow then
    // rejects its rows.
    m_source = qobject_cast<VMSDataModel*>(model);
    m_currentPage = 1;
    m_pageSize = -1;
    QSortFilterProxyModel::setSourceModel(model);
    if (m_source) {
        // Pages are positions: a row that comes or goes moves the rows after
        // it to other pages, which the proxy's own bookkeeping does not see.
        // Connected after the base, so these run once it has caught up.
        m_sourceConnections = {
            connect(m_source, &QAbstractItemModel::rowsInserted, this, &VMSPagedFilterModel::sourceRowsMoved),
            connect(m_source, &QAbstractItemModel::rowsRemoved, this, &VMSPagedFilterModel::sourceRowsMoved),
            connect(m_source, &QAbstractItemModel::modelReset, this, &VMSPagedFilterModel::sourceRowsMoved),
        };
    }
}

void VMSPagedFilterModel::sourceRowsMoved()
{
    // Without paging the range covers every row, so no row can change page. With 20 rows a page,
    // removing source row 0 turns row 20 into row 19, which now belongs on page 1 and must be
    // tested again.
    if (m_pageSize > 0)
        invalidateFilter();
}

void VMSPagedFilterModel::SetFilterSortModelType(SortModelType type)
{
    // Only stored; the rows keep their order until the next sort.
    m_filterSortMode = type;
}

void VMSPagedFilterModel::setIpColumn(int column)
{
    m_ipColumn = column;
}

int VMSPagedFilterModel::pageCount(int rows) const
{
    if (m_pageSize < 0)
        return 1;
    if (m_pageSize == 0)
        return 0;
    // Rounds up, so 41 rows at 20 a page give (41 + 19) / 20 = 3 pages. The sum is 64-bit because
    // a huge page size could overflow an int.
    return static_cast<int>((qint64(rows) + m_pageSize - 1) / m_pageSize);
}

void VMSPagedFilterModel::SetPageInfo(int current, int pagesize)
{
    // Stored first because pageCount reads it.
    m_pageSize = pagesize;
    const int pages = m_source && pagesize > 0 ? pageCount(m_source->rowCount()) : 1;
    m_currentPage = std::max(1, std::min(current, std::max(1, pages)));
    // One layout change in which the proxy picks its rows anew.
    invalidate();
}

int VMSPagedFilterModel::GotoPage(int page)
{
    if (!m_source)
        return 0;
    const int pages = m_pageSize > 0 ? pageCount(m_source->rowCount()) : 1;
    m_currentPage = std::max(1, std::min(page, std::max(1, pages)));
    invalidate();
    return 0;
}

void VMSPagedFilterModel::GetPageInfo(int& totalitems, int& pagecnt, int& currentpage, int& pagesize)
{
    if (!m_source) {
        totalitems = pagecnt = currentpage = pagesize = 0;
        return;
    }
    totalitems = m_source->rowCount();
    if (m_pageSize < 0) {
        pagecnt = 1;
        currentpage = 1;
        pagesize = totalitems;
        return;
    }
    // A page size of 0 gives a count of 0 here, while the current page still reports 1.
    pagecnt = pageCount(totalitems);
    if (m_currentPage < 1)
        m_currentPage = 1;
    else if (m_currentPage > pagecnt)
        m_currentPage = std::max(1, pagecnt);
    currentpage = m_currentPage;
    pagesize = m_pageSize;
}

void VMSPagedFilterModel::pageRows(int& start, int& end) const
{
    const int rows = m_source ? m_source->rowCount() : 0;
    if (m_pageSize <= 0) {
        start = 0;
        end = rows - 1;
        return;
    }
    // The page number is corrected even in this const method, so when rows go and the last page
    // vanishes, the next filter pass falls back to the new last page.
    const int pages = pageCount(rows);
    if (m_currentPage < 1)
        m_currentPage = 1;
    else if (m_currentPage > pages)
        m_currentPage = std::max(1, pages);
    // Page 3 of 45 rows at 20 a page: first is 40, last is min(59, 44) = 44.
    const qint64 first = qint64(m_currentPage - 1) * m_pageSize;
    const qint64 last = std::min(qint64(m_currentPage) * m_pageSize - 1, qint64(rows) - 1);
    start = static_cast<int>(std::max<qint64>(0, first));
    end = static_cast<int>(last);
    // Reached with an empty source, where the range becomes 0 to -1 and holds no row.
    if (start > end) {
        start = 0;
        end = rows - 1;
    }
}

int VMSPagedFilterModel::CalculateOrignalPageRow(int& start, int& end)
{
    if (!m_source) {
        start = end = 0;
        return -1;
    }
    pageRows(start, end);
    return 0;
}

int VMSPagedFilterModel::CurrentPage()
{
    return m_currentPage;
}

int VMSPagedFilterModel::Navigate2Page(VMSPagedFilterModel::PageNavigator pg, int& pageno, int& pagecnt,
                                       int& pagesize, int& total)
{
    switch (pg) {
    case PagePrevious:
        GotoPage(m_currentPage - 1);
        break;
    case PageGiven:
        GotoPage(pageno);
        break;
    default:
        GotoPage(m_currentPage + 1);
        break;
    }
    // Overwrites pageno with the page really reached, which differs from the one asked for when
    // that was out of range.
    GetPageInfo(total, pagecnt, pageno, pagesize);
    return 0;
}

bool VMSPagedFilterModel::matches(const QString& text) const
{
    const QRegularExpression expression = filterRegularExpression();
    // The QRegExp counts only while this pattern is empty. Either kind matches anywhere in the
    // text.
    if (!expression.pattern().isEmpty())
        return text.contains(expression);
    const QRegExp legacy = filterRegExp();
    if (!legacy.pattern().isEmpty())
        return legacy.indexIn(text) != -1;
    return true;
}

bool VMSPagedFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!m_source || sourceModel() != m_source || sourceParent.isValid())
        return false;
    std::set<int> columns;
    // A negative result hides every row; an empty set, by contrast, lets all columns take part.
    if (m_source->filterColumns(columns) < 0)
        return false;
    int start = 0;
    int end = -1;
    pageRows(start, end);
    if (sourceRow < start || sourceRow > end)
        return false;
    const bool unfiltered = filterRegularExpression().pattern().isEmpty() && filterRegExp().pattern().isEmpty();
    const int columnTotal = m_source->columnCount();
    for (int column = 0; column < columnTotal; ++column) {
        if (!columns.empty() && columns.count(column) == 0)
            continue;
        // Tested after the column check, so a set naming no existing column hides the row even
        // without a filter.
        if (unfiltered)
            return true;
        const QModelIndex cell = m_source->index(sourceRow, column);
        if (matches(m_source->data(cell, Qt::DisplayRole).toString())
            || matches(m_source->data(cell, Qt::UserRole).toString()))
            return true;
    }
    return false;
}

void VMSPagedFilterModel::sort(int column, Qt::SortOrder order)
{
    if (!m_source || column < 0 || column >= m_source->columnCount())
        return;
    int start = 0;
    int end = -1;
    pageRows(start, end);
    if (end <= start)
        return;
    // Holds indexes into values, not rows; takenRows gives the source row for the same index.
    std::vector<int> taken;
    std::vector<int> takenRows;
    std::vector<QVariant> values;
    std::vector<char> isTaken(size_t(end - start + 1), 0);
    for (int row = 0; row < rowCount(); ++row) {
        const int sourceRow = mapToSource(index(row, 0)).row();
        if (sourceRow < start || sourceRow > end)
            continue;
        QVariant value = m_source->data(m_source->index(sourceRow, column), Qt::DisplayRole);
        if (!value.isValid() || value.isNull())
            continue;
        isTaken[size_t(sourceRow - start)] = 1;
        taken.push_back(int(values.size()));
        takenRows.push_back(sourceRow);
        values.push_back(std::move(value));
    }
    VMSSortKeys::Kind kind = VMSSortKeys::Kind::Plain;
    // Tested first, so the IPv4 order wins if both settings name the same column.
    if (column == m_ipColumn)
        kind = VMSSortKeys::Kind::Ipv4;
    else if (m_filterSortMode == SortModelSizeText && column == 5)
        kind = VMSSortKeys::Kind::SizeText;
    VMSSortKeys::stableSort(taken, values, kind, order);
    std::vector<int> newOrder;
    newOrder.reserve(isTaken.size());
    for (int k : taken)
        newOrder.push_back(takenRows[size_t(k)]);
    // Completes the order so that each row of the page occurs once. Example: page rows 20 to 23
    // with 21 hidden give takenRows 20, 22, 23; if sorting leaves taken as 1, 2, 0, newOrder is
    // 22, 23, 20, then 21.
    for (int row = start; row <= end; ++row) {
        if (!isTaken[size_t(row - start)])
            newOrder.push_back(row);
    }
    m_source->reorderViewRows(start, newOrder);
}

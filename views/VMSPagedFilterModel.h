// A sort-filter proxy over a VMSDataModel that shows one page of the source
// rows at a time, filters the rows of that page by the proxy's regular
// expression over the display and user-data texts of the source's filter
// columns, and sorts the page in the source itself (with an IPv4 column and
// the size-text column). The client drives the paging with Navigate2Page and
// SetPageInfo and shows the page numbers they give back.
#pragma once

#include "foundation/BrennixExport.h"
#include "views/VMSDataModel.h"

#include <QPointer>
#include <QSortFilterProxyModel>

#include <vector>

// Pages count from 1; a page size of 0 or less shows every row on one page.
// Paging applies to the source rows before filtering, so a page may show
// fewer rows than its size. The filter is the proxy's regular expression,
// set either as a QRegularExpression or as a QRegExp; an empty one shows the
// whole page.
//
// The proxy does not own its source. GUI thread only.
class BRENNIX_EXPORT VMSPagedFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum PageNavigator : int {
        PagePrevious = 1,
        PageGiven = 2,
        PageNext = 3, // any other value too
    };
    Q_ENUM(PageNavigator)

    explicit VMSPagedFilterModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Sorts the visible rows of the current page in the source; rows the
    // filter hides and rows without a value go after them, in row order. Rows
    // outside the page do not move; check states and selections follow.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Only a VMSDataModel gives rows; anything else leaves the proxy empty.
    // Starts again on page 1 without paging.
    void setSourceModel(QAbstractItemModel* model) override;

    virtual void SetFilterSortModelType(SortModelType type);
    void setIpColumn(int column);

signals:
    // For the client's own use; the proxy does not emit it.
    void SignalPageInfoChanged(int& totalitems, int& pagecnt, int& currentpage, int& pagesize);

public slots:
    // The page is kept within 1 .. the number of pages.
    void SetPageInfo(int current, int pagesize);
    void GetPageInfo(int& totalitems, int& pagecnt, int& currentpage, int& pagesize);
    // The first and last source row of the current page. 0; -1 without a
    // source (both 0).
    int CalculateOrignalPageRow(int& start, int& end);
    int CurrentPage();
    // Goes to the previous, the given or the next page and fills in the page
    // numbers as GetPageInfo does. 0.
    int Navigate2Page(VMSPagedFilterModel::PageNavigator pg, int& pageno, int& pagecnt, int& pagesize, int& total);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int GotoPage(int page);
    int pageCount(int rows) const;
    void pageRows(int& start, int& end) const;
    bool matches(const QString& text) const;
    void sourceRowsMoved();

    mutable int m_currentPage = 1;
    int m_pageSize = -1;
    QPointer<VMSDataModel> m_source;
    std::vector<QMetaObject::Connection> m_sourceConnections;
    int m_ipColumn = -1;
    SortModelType m_filterSortMode = SortModelPlain;
};

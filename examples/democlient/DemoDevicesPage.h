// The administrator's page of the demo: the site's recorders and cameras in
// the library's record table, checkable row by row and all at once from the
// header, a page at a time, sortable, with row actions. It can also show a
// large generated site, to see that the table stays responsive.
#pragma once

#include "framework/PageBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class VMSPagedFilterModel;
class DemoChannelModel;

namespace DURID {
class TableView;
}

class DemoDevicesPage : public DURID::PageBase
{
    Q_OBJECT
public:
    explicit DemoDevicesPage(void* server);
    ~DemoDevicesPage() override;

    // Generated rows to show instead of the site when the page is made
    // (the demo's --generated-rows); 0 shows the site.
    static void SetGeneratedRows(int rows);

private:
    void showSite();
    void showGenerated(int rows);
    void goToPage(int navigator);
    void updatePageInfo();
    void updateCheckedCount();
    void deleteChecked();
    void onAction(const QModelIndex& index, int action);

    void* m_server;
    DemoChannelModel* m_model;
    VMSPagedFilterModel* m_proxy;
    DURID::TableView* m_view;
    QLineEdit* m_filter;
    QComboBox* m_pageSize;
    QLabel* m_pageInfo;
    QLabel* m_checked;
    QLabel* m_status;
};

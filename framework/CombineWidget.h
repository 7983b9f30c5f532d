// A page made of a side bar (CombineToolBox) on the left and a client area
// on the right that shows the client widget bound to the selected tool-box
// entry. The client derives its pages from it and fills the side bar
// through GetNavigationBox().
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/PageBase.h"

#include <QPointer>

#include <memory>

class CombineToolBox;
class QVBoxLayout;

namespace Ui {
class CombineWidget;
}

class BRENNIX_EXPORT CombineWidget : public DURID::PageBase
{
    Q_OBJECT
public:
    // The flags are not used.
    explicit CombineWidget(int id, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CombineWidget() override;

    CombineToolBox* GetNavigationBox() const;
    // The client shown now; null before the first selection.
    QWidget* GetClientWidget() const;

public slots:
    // Shows client in the client area, hiding the one before. A client
    // handed in once stays in the area (hidden while not current) and
    // belongs to it. Null or the current client change nothing.
    virtual void OnTbSelected(QWidget* client);

signals:
    void SigClientChanged(QWidget* client);

private:
    QVBoxLayout* m_clientLayout = nullptr;
    std::unique_ptr<Ui::CombineWidget> m_ui;
    QPointer<QWidget> m_client;
};

/*
 * Connects the side bar's selection to the client area, where each client is added to one layout
 * on its first selection and from then on is only shown or hidden.
 */
#include "framework/CombineWidget.h"
#include "ui_CombineWidget.h"

#include "framework/CombineToolBox.h"
#include "framework/ToolBox.h"

#include <QVBoxLayout>

CombineWidget::CombineWidget(int id, QWidget* parent, Qt::WindowFlags)
    : PageBase(id, parent)
    , m_ui(new Ui::CombineWidget)
{
    setObjectName(QStringLiteral("combinewidget"));
    m_ui->setupUi(this);
    m_clientLayout = new QVBoxLayout(m_ui->rightFrame);
    m_clientLayout->setContentsMargins(0, 0, 0, 0);
    m_clientLayout->setSpacing(0);
    QMargins margins = contentsMargins();
    margins.setLeft(0);
    setContentsMargins(margins);
    connect(m_ui->leftBox->GetToolBox(), &DURID::ToolBox::clientChanged, this, &CombineWidget::OnTbSelected);
}

// Defined here because the unique_ptr needs the complete Ui::CombineWidget to delete it, and the
// header only declares that type.
CombineWidget::~CombineWidget() = default;

CombineToolBox* CombineWidget::GetNavigationBox() const
{
    return m_ui->leftBox;
}

QWidget* CombineWidget::GetClientWidget() const
{
    return m_client;
}

void CombineWidget::OnTbSelected(QWidget* client)
{
    if (!client || client == m_client)
        return;
    // m_client turns null by itself when the client is deleted elsewhere, so no dead widget is
    // hidden here.
    if (m_client)
        m_client->hide();
    if (m_clientLayout->indexOf(client) < 0) {
        client->setParent(m_ui->rightFrame);
        m_clientLayout->addWidget(client);
    }
    m_client = client;
    client->show();
    emit SigClientChanged(client);
}

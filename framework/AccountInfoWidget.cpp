/*
 * Builds three caption and value rows once, then fills the value labels from a user record on each
 * refresh. The labels hold their own converted strings, so the record is not needed after
 * RefreshLoginInfo returns.
 */
#include "framework/AccountInfoWidget.h"

#include "sdk/dodazid/IVMSDataUSR.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace DURID {

namespace {

// Adds one row at the end of the layout and returns only the value label, since the caption stays
// as built. The caption key is looked up in the "QObject" context; without a translation the key
// itself is shown.
QLabel* addRow(QWidget* parent, QVBoxLayout* layout, const char* name, const char* captionKey)
{
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QCoreApplication::translate("QObject", captionKey) + QLatin1Char(':'), parent);
    auto* value = new QLabel(parent);
    for (QLabel* label : {caption, value}) {
        // Both labels get the same object name, so a style-sheet rule for that name covers the
        // pair.
        label->setObjectName(QLatin1String(name));
        label->setFixedHeight(20);
        // Names come from the server: never read them as markup.
        label->setTextFormat(Qt::PlainText);
    }
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(caption);
    row->addWidget(value);
    // The row is created without a parent; adding it here hands it to the outer layout.
    layout->addLayout(row);
    return value;
}

} // namespace

AccountInfoWidget::AccountInfoWidget(QWidget* parent)
    : TileWidget(parent)
{
    setObjectName(QStringLiteral("wgtcpumem"));
    resize(300, 150);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    // The 9 pixel border comes from the widget's own margins, as the layout's were set to 0 above.
    setContentsMargins(9, 9, 9, 9);
    m_name = addRow(this, layout, "labelUsername", "K0001_Username");
    m_type = addRow(this, layout, "labelUsertype", "K0011_AccountType");
    m_loginTime = addRow(this, layout, "labelLogintime", "K0061_LoginTime");
}

void AccountInfoWidget::RefreshLoginInfo(IVMSDataUSR* user)
{
    if (!user)
        return;
    m_name->setText(QString::fromUtf8(user->GetName().GetText()));
    switch (user->GetAccountType()) {
    case IVMSDataUSR::AccountSuper:
        m_type->setText(QCoreApplication::translate("QObject", "K0038_SuperAccount"));
        break;
    case IVMSDataUSR::AccountAdministrator:
        m_type->setText(QCoreApplication::translate("QObject", "K0017_Administrator"));
        break;
    case IVMSDataUSR::AccountOperator:
        m_type->setText(QCoreApplication::translate("QObject", "K0018_Operator"));
        break;
    default:
        break;
    }
    m_loginTime->setText(QString::fromUtf8(user->GetLoginTime().GetText()));
}

} // namespace DURID

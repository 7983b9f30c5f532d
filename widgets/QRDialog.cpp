#include "widgets/QRDialog.h"

#include "widgets/QRWidget.h"

QRDialog::QRDialog(QWidget* parent)
    : FrameLessDialog(parent)
{
    m_qrWidget = new DURID::QRWidget(this);
    m_qrWidget->setObjectName(QStringLiteral("qrwidget"));
    // Room for a code of a few dozen modules at several pixels each.
    m_qrWidget->setMinimumSize(216, 216);
    SetMainWidget(m_qrWidget);
}

void QRDialog::SetQRString(const QString& text)
{
    m_qrWidget->SetQRString(text);
}

void QRDialog::showEvent(QShowEvent* event)
{
    FrameLessDialog::showEvent(event);
}

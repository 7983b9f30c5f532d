// A frameless dialog that shows the QR code of a text.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FrameLessDialog.h"

namespace DURID {
class QRWidget;
}

class BRENNIX_EXPORT QRDialog : public DURID::FrameLessDialog
{
    Q_OBJECT
public:
    explicit QRDialog(QWidget* parent = nullptr);

    void SetQRString(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    DURID::QRWidget* m_qrWidget = nullptr;
};

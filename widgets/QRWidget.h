// Paints the QR code of a text (encoded by libqrencode: version 1 at the
// least, error-correction level L, 8-bit, case-sensitive), and makes it as a
// pixmap. Modules are painted on whole pixels without anti-aliasing, so the
// painted code scans. A text too long for any QR version gives no code.
#pragma once

#include "foundation/BrennixExport.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class QPainter;

namespace DURID {

namespace Detail {
struct QRSymbol;
}

class BRENNIX_EXPORT QRWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QRWidget(QWidget* parent = nullptr);
    ~QRWidget() override;

    // Encodes text and repaints; an empty or unencodable text paints nothing.
    void SetQRString(const QString& text);
    // The code of text on a white size x size pixmap, without a quiet zone;
    // a null pixmap when text cannot be encoded.
    QPixmap GenerateQRImage(QString text, int size);
    // Kept; nothing reads it.
    void SetHeightWeight(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Detail::QRSymbol> GenerateQR(const QString& text) const;
    void DrawQR(QPainter& painter, const QRect& rect);

    int m_heightWeight = 0;
    std::unique_ptr<Detail::QRSymbol> m_symbol;
    QString m_text;
};

} // namespace DURID

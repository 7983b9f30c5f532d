/*
 * Turns a text into a QR symbol and paints it, on the widget or into a pixmap, through the same
 * paintModules(). SetQRString() keeps the symbol in m_symbol, so repaints do not encode again.
 * GenerateQRImage() encodes its own symbol and leaves the shown one alone.
 */
#include "widgets/QRWidget.h"

#include <QPainter>

#include <qrencode.h>

namespace DURID {

namespace Detail {

// Owns one libqrencode symbol.
struct QRSymbol
{
    explicit QRSymbol(QRcode* code)
        : code(code)
    {
    }
    ~QRSymbol() { QRcode_free(code); }
    // A copy would free the same symbol a second time.
    QRSymbol(const QRSymbol&) = delete;
    QRSymbol& operator=(const QRSymbol&) = delete;

    QRcode* code;
};

} // namespace Detail

namespace {

// Paints the dark modules of a row as runs, each run's edges rounded to
// whole pixels from the exact module size: no seams between modules and no
// blurred edges, and the code keeps its exact overall size.
void paintModules(QPainter& painter, const QRcode* code, const QPoint& origin, double module)
{
    const int n = code->width;
    // For 21 modules in 100 pixels the edges fall at 0, 5, 10, 14, 19 and so on up to 100.
    // Neighbours share an edge, so widths vary by a pixel but no gap opens.
    const auto edge = [module](int base, int k) { return base + qRound(k * module); };
    for (int r = 0; r < n; ++r) {
        const int top = edge(origin.y(), r);
        const int height = edge(origin.y(), r + 1) - top;
        const unsigned char* row = code->data + r * n;
        int c = 0;
        while (c < n) {
            // libqrencode keeps the colour of a module in the lowest bit, 1 for dark; the other
            // bits tell what the module is for and must be masked off.
            if (!(row[c] & 1)) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < n && (row[c] & 1))
                ++c;
            const int left = edge(origin.x(), start);
            painter.drawRect(left, top, edge(origin.x(), c) - left, height);
        }
    }
}

void prepareForModules(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen would make each rectangle a pixel larger than its run.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
}

} // namespace

QRWidget::QRWidget(QWidget* parent)
    : QWidget(parent)
{
}

// Defined here because the unique_ptr needs the complete QRSymbol to delete it.
QRWidget::~QRWidget() = default;

void QRWidget::SetQRString(const QString& text)
{
    m_symbol.reset();
    m_text = text;
    m_symbol = GenerateQR(text);
    // Repaints after a failed encoding too, so the former code does not stay on screen.
    update();
}

QPixmap QRWidget::GenerateQRImage(QString text, int size)
{
    const std::unique_ptr<Detail::QRSymbol> symbol = GenerateQR(text);
    if (!symbol || size <= 0)
        return QPixmap();
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    prepareForModules(painter);
    paintModules(painter, symbol->code, QPoint(0, 0), double(size) / qMax(1, symbol->code->width));
    return pixmap;
}

void QRWidget::SetHeightWeight(int value)
{
    m_heightWeight = value;
}

void QRWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawQR(painter, rect());
}

std::unique_ptr<Detail::QRSymbol> QRWidget::GenerateQR(const QString& text) const
{
    const QByteArray utf8 = text.toUtf8();
    // The text is read as a C string, so it ends at the first null character.
    QRcode* code = QRcode_encodeString(utf8.constData(), 1, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code)
        return nullptr;
    return std::make_unique<Detail::QRSymbol>(code);
}

void QRWidget::DrawQR(QPainter& painter, const QRect& rect)
{
    // A 216 x 216 widget leaves 200 for the code, painted from (8, 5). In a wider one, 316 x 216,
    // offsetX becomes 50 to centre it.
    const int sw = rect.width() - 16;
    const int sh = rect.height() - 16;
    int offsetX = 3;
    int offsetY = (sh - sw) / 2;
    if (sw > sh) {
        offsetX = (sw - sh) / 2;
        offsetY = 3;
    }
    if (!m_symbol)
        return;
    painter.fillRect(QRect(rect.x() + 5, rect.y(), rect.width() - 8, rect.height() - 5), Qt::white);
    const double module = double(qMin(sw, sh)) / qMax(1, m_symbol->code->width);
    // A side of 16 pixels or less leaves no room for modules; only the white area is painted.
    if (module <= 0)
        return;
    prepareForModules(painter);
    paintModules(painter, m_symbol->code, QPoint(rect.x() + 5 + offsetX, rect.y() + 5 + offsetY), module);
}

} // namespace DURID

/*
 * Encodes a list of images as one looping GIF, built whole in memory and stored only when each
 * frame has been encoded. write() first makes one 256-colour palette for all frames, puts it into
 * the header, then maps each frame to palette indexes and hands them to compress(). That turns the
 * indexes into LZW codes of growing width, which CodeStream packs into bytes and length-prefixed
 * blocks at the end of the same buffer. The order of the appends is the file format itself, so
 * none of them can be moved.
 */
#include "GifWriter.h"

#include <QByteArray>
#include <QColor>
#include <QFile>

#include <vector>

namespace GifWriter {

namespace {

constexpr int kMinCodeSize = 8;            // 256-colour palette
constexpr int kClearCode = 1 << kMinCodeSize;
// Codes 0 to 255 are the palette indexes, 256 clears and 257 ends, so the first dictionary entry
// is 258.
constexpr int kEndCode = kClearCode + 1;
constexpr int kMaxCode = 4095;             // GIF codes are at most 12 bits

void putWord(QByteArray& out, int value)
{
    // Low byte first, as GIF wants it: 540 is 0x021c and goes out as 1c 02.
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// Packs codes least significant bit first and cuts them into the sub-blocks
// of at most 255 bytes that GIF image data is made of.
class CodeStream {
public:
    explicit CodeStream(QByteArray& out) : m_out(out) {}

    void put(int code, int size)
    {
        // Fewer than 8 bits are left over from the last call and a code has at most 12, so 32 bits
        // are enough. The code must fit in size bits, or it would spill into the next one. The
        // clear code 256 in 9 bits sends a zero byte and leaves a single 1 bit waiting.
        m_bits |= quint32(code) << m_count;
        m_count += size;
        while (m_count >= 8) {
            pushByte(char(m_bits & 0xff));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    void finish()
    {
        // The last partial byte is filled up with zero bits. The zero-length block after it ends
        // the image data, so nothing may be put afterwards.
        if (m_count > 0)
            pushByte(char(m_bits & 0xff));
        flushBlock();
        m_out.append('\0');
    }

private:
    void pushByte(char byte)
    {
        m_block.append(byte);
        if (m_block.size() == 255)
            flushBlock();
    }

    void flushBlock()
    {
        // An empty block would be written as length 0 and end the image data early. finish() meets
        // this case when the data is an exact multiple of 255 bytes.
        if (m_block.isEmpty())
            return;
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_count = 0;
};

// LZW over the frame's palette indexes, dictionary restarted when full.
void compress(QByteArray& out, const QImage& indexed)
{
    // One flat table, indexed by code * 256 + pixel. Zero can mean "none" because new codes start
    // at 258.
    std::vector<quint16> next(size_t(kMaxCode + 1) * 256, 0);   // (code, index) -> code, 0 = none
    CodeStream stream(out);
    int codeSize = kMinCodeSize + 1;
    int lastCode = kEndCode;
    // The code of the run matched so far; -1 only until the first pixel.
    int current = -1;
    stream.put(kClearCode, codeSize);
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int pixel = line[x];
            if (current < 0) {
                current = pixel;
                continue;
            }
            quint16& slot = next[size_t(current) * 256 + size_t(pixel)];
            if (slot) {
                current = slot;
                continue;
            }
            stream.put(current, codeSize);
            slot = quint16(++lastCode);
            // Code 512 is the first that does not fit in 9 bits, so once it is assigned the
            // following codes take 10.
            if (lastCode >= (1 << codeSize))
                ++codeSize;
            // Checked before a 13th bit could be needed. The clear code still goes out in the old
            // width; only then do table, width and numbering start again together.
            if (lastCode == kMaxCode) {
                stream.put(kClearCode, codeSize);
                std::fill(next.begin(), next.end(), 0);
                codeSize = kMinCodeSize + 1;
                lastCode = kEndCode;
            }
            current = pixel;
        }
    }
    stream.put(current, codeSize);
    stream.put(kClearCode, codeSize);
    // A reader is back at 9 bits after the clear code, whatever codeSize was.
    stream.put(kEndCode, kMinCodeSize + 1);
    stream.finish();
}

QVector<QRgb> palette(QRgb background, const QVector<QRgb>& inks)
{
    QVector<QRgb> colours{background};
    // Two inks get 127 steps each: with the background that makes 255 colours, and one more
    // background entry fills the table. Without inks the division is avoided and the whole table
    // is background.
    const int steps = inks.isEmpty() ? 1 : 255 / inks.size();
    for (QRgb ink : inks) {
        for (int i = 1; i <= steps; ++i) {
            const qreal t = qreal(i) / steps;
            colours.append(qRgb(int(qRed(background) + (qRed(ink) - qRed(background)) * t),
                                int(qGreen(background) + (qGreen(ink) - qGreen(background)) * t),
                                int(qBlue(background) + (qBlue(ink) - qBlue(background)) * t)));
        }
    }
    while (colours.size() < 256)
        colours.append(background);
    colours.resize(256);
    return colours;
}

} // namespace

bool write(const QString& file, const QVector<QImage>& frames, const QVector<QRgb>& inks, int delayMs)
{
    if (frames.isEmpty())
        return false;
    const QSize size = frames.first().size();
    const QVector<QRgb> colours = palette(frames.first().pixel(0, 0), inks);

    QByteArray out("GIF89a");
    putWord(out, size.width());
    putWord(out, size.height());
    out.append(char(0xf7));          // global colour table of 256 entries
    out.append('\0');                // background colour index
    out.append('\0');                // square pixels
    for (QRgb colour : colours) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // The length is given because the data contains zero bytes, at which a plain string append
    // would stop.
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);   // loop for ever

    for (const QImage& frame : frames) {
        if (frame.size() != size)
            return false;
        // RGB32 drops the alpha channel first. The given colour table keeps all frames on the
        // shared palette, and ThresholdDither takes the closest entry instead of scattering dots.
        const QImage indexed = frame.convertToFormat(QImage::Format_RGB32)
                                   .convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
        out.append("\x21\xf9\x04\x04", 4);   // graphic control: keep the frame, no transparency
        // The unit is a hundredth of a second: 80 ms becomes 8, and anything under 10 ms is raised
        // to 1.
        putWord(out, qMax(1, delayMs / 10));
        out.append('\0');
        out.append('\0');
        out.append('\x2c');                  // image descriptor, whole screen, no local table
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, size.width());
        putWord(out, size.height());
        out.append('\0');
        out.append(char(kMinCodeSize));
        compress(out, indexed);
    }
    out.append('\x3b');

    QFile gif(file);
    // Comparing the byte count makes a short write fail as well.
    return gif.open(QIODevice::WriteOnly | QIODevice::Truncate) && gif.write(out) == out.size();
}

} // namespace GifWriter

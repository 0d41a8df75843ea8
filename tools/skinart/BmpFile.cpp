/*
 * Builds a Windows bitmap file in memory: a 14-byte file header, a 40-byte info header, a colour
 * table for the indexed depths, then the pixel data. `encodeBmp` picks one of three row writers:
 * 24-bit blue-green-red rows, indexes packed at 1, 4 or 8 bits, or an RLE8 stream. Every writer
 * stores the bottom picture row first, which the positive height in the info header requires.
 * `put16` and `put32` write each header field little-endian.
 */
#include "BmpFile.h"

#include <QtEndian>

#include <algorithm>

namespace omx::skinart {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr quint32 kCompressionNone = 0;
constexpr quint32 kCompressionRle8 = 1;
// 72 dots per inch, as pixels per metre.
constexpr quint32 kPixelsPerMetre = 2835;
// Absolute mode takes 3 to 255 literal indexes; a count byte holds at most 255.
constexpr int kMaxCount = 255;
// Counts 0, 1 and 2 after a zero byte are the RLE8 escapes for end of line, end of bitmap and
// delta, so a shorter stretch cannot use absolute mode.
constexpr int kMinLiterals = 3;

void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Number of equal indexes starting at `from`: at least 1, and capped at the row's end and at 255.
// For row 5,5,5,7 from 0 it gives 3.
int runLength(const uchar* row, int from, int width)
{
    int end = from + 1;
    while (end < width && end - from < kMaxCount && row[end] == row[from])
        ++end;
    return end - from;
}

// Rows of an indexed picture packed at `bits` per pixel, bottom row first,
// each padded to a multiple of 4 bytes.
QByteArray packedRows(const QImage& picture, int bits)
{
    // Bytes per row, rounded up to whole 32-bit words. Width 10 at 4 bits gives 40 bits,
    // (40+31)/32 = 2 words, so 8 bytes. The buffer starts zeroed, so the padding bytes stay zero
    // and the OR below can build each byte.
    const int stride = ((picture.width() * bits + 31) / 32) * 4;
    QByteArray out(static_cast<qsizetype>(stride) * picture.height(), '\0');
    for (int y = 0; y < picture.height(); ++y) {
        // Output row y takes source row height-1-y, so the bottom row comes first.
        const uchar* source = picture.constScanLine(picture.height() - 1 - y);
        auto* target = reinterpret_cast<uchar*>(out.data()) + static_cast<qsizetype>(stride) * y;
        for (int x = 0; x < picture.width(); ++x) {
            const int bit = x * bits;
            // The leftmost pixel goes into the highest bits. At 4 bits, x=0 shifts by 4 and x=1
            // shifts by 0; at 1 bit, x=0 shifts by 7.
            target[bit / 8] |= static_cast<uchar>(source[x] << (8 - bits - bit % 8));
        }
    }
    return out;
}

QByteArray trueColourRows(const QImage& picture)
{
    // Converting to RGB32 lets every source format be read as QRgb words; alpha is dropped.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int stride = ((rgb.width() * 24 + 31) / 32) * 4;
    QByteArray out(static_cast<qsizetype>(stride) * rgb.height(), '\0');
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(rgb.constScanLine(rgb.height() - 1 - y));
        auto* target = reinterpret_cast<uchar*>(out.data()) + static_cast<qsizetype>(stride) * y;
        for (int x = 0; x < rgb.width(); ++x) {
            // BMP stores each pixel as blue, green, red.
            target[3 * x] = static_cast<uchar>(qBlue(source[x]));
            target[3 * x + 1] = static_cast<uchar>(qGreen(source[x]));
            target[3 * x + 2] = static_cast<uchar>(qRed(source[x]));
        }
    }
    return out;
}

// The RLE8 stream of one row: runs of one index as (count, index), stretches
// of differing indexes in absolute mode (0, count, indexes, padded to an even
// length). No end-of-line code.
QByteArray encodeRle8Row(const uchar* row, int width)
{
    QByteArray out;
    int x = 0;
    while (x < width) {
        const int run = runLength(row, x, width);
        // A run of two or more becomes a (count, index) pair, two bytes however long the run is.
        if (run >= 2) {
            out.append(static_cast<char>(run));
            out.append(static_cast<char>(row[x]));
            x += run;
            continue;
        }
        // Literals up to the next run of two or more, which codes shorter.
        int end = x + 1;
        // The literal stretch grows until the next position starts a run of two or more, or until
        // it reaches 255 indexes.
        while (end < width && end - x < kMaxCount && runLength(row, end, width) < 2)
            ++end;
        const int count = end - x;
        // One or two literals go out as runs of one, (1, index) each, because absolute mode cannot
        // carry them.
        if (count < kMinLiterals) {
            for (int i = x; i < end; ++i) {
                out.append('\1');
                out.append(static_cast<char>(row[i]));
            }
        } else {
            out.append('\0');
            out.append(static_cast<char>(count));
            out.append(reinterpret_cast<const char*>(row + x), count);
            // An absolute stretch must end on a 16-bit boundary. Three indexes a,b,c give
            // 0,3,a,b,c,0, which is six bytes.
            if (count % 2 != 0)
                out.append('\0');
        }
        x = end;
    }
    return out;
}

QByteArray rle8Rows(const QImage& picture)
{
    QByteArray out;
    for (int y = picture.height() - 1; y >= 0; --y) {
        out.append(encodeRle8Row(picture.constScanLine(y), picture.width()));
        // Every row ends with end-of-line (0,0) except the top row. It is written last and ends
        // with end-of-bitmap (0,1).
        out.append(y == 0 ? QByteArray("\0\1", 2) : QByteArray("\0\0", 2));
    }
    return out;
}

}  // namespace

QByteArray encodeBmp(const QImage& picture, int bitsPerPixel, bool runLength)
{
    // Indexed depths get a table of 2^bits entries, 16 for 4 bits and 256 for 8; 24 bits has none.
    const bool indexed = bitsPerPixel <= 8;
    const int colours = indexed ? 1 << bitsPerPixel : 0;
    QByteArray pixels;
    if (!indexed)
        pixels = trueColourRows(picture);
    else if (runLength)
        pixels = rle8Rows(picture);
    else
        pixels = packedRows(picture, bitsPerPixel);

    // Pixel data starts after both headers and the colour table. At 8 bits that is 14 + 40 + 1024
    // = 1078.
    const quint32 offset = kFileHeaderSize + kInfoHeaderSize + 4 * colours;
    QByteArray out;
    out.append("BM", 2);
    // Total file size, followed by the reserved field, which is zero.
    put32(out, offset + static_cast<quint32>(pixels.size()));
    put32(out, 0);
    put32(out, offset);

    put32(out, kInfoHeaderSize);
    put32(out, static_cast<quint32>(picture.width()));
    // A positive height marks the rows as stored bottom-up.
    put32(out, static_cast<quint32>(picture.height()));
    put16(out, 1);
    put16(out, static_cast<quint16>(bitsPerPixel));
    put32(out, runLength ? kCompressionRle8 : kCompressionNone);
    // Size of the pixel data in bytes, which for RLE8 is the compressed stream.
    put32(out, static_cast<quint32>(pixels.size()));
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    // Colours used, then important colours, where 0 means all of them.
    put32(out, static_cast<quint32>(colours));
    put32(out, 0);

    const QList<QRgb> table = picture.colorTable();
    for (int i = 0; i < colours; ++i) {
        // A picture table shorter than the depth allows is padded with zero entries, which write
        // as black.
        const QRgb colour = i < table.size() ? table[i] : 0;
        out.append(static_cast<char>(qBlue(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qRed(colour)));
        // Each table entry is blue, green, red and one reserved zero byte.
        out.append('\0');
    }
    out.append(pixels);
    return out;
}

}  // namespace omx::skinart

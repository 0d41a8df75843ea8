// The skin tool's own bitmap writer and palette: Qt must read back exactly
// what was written, in every depth, and a palette must keep gradients smooth.
#include "BmpFile.h"
#include "Quantise.h"

#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using omx::skinart::encodeBmp;
using omx::skinart::quantise;

QImage indexedPicture(int width, int height, int colours, const std::function<int(int, int)>& index)
{
    QImage picture(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table.push_back(qRgb(i * 37 % 256, i * 101 % 256, 255 - i * 7 % 256));
    picture.setColorTable(table);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, static_cast<uint>(index(x, y) % colours));
    return picture;
}

struct RoundTrip {
    const char* name;
    int bits;
    bool runLength;
    QImage picture;
};

TEST(BmpFileTest, QtReadsBackEveryDepthPixelForPixel)
{
    // Widths around the 4-byte row padding; for RLE, rows mixing runs longer
    // than one count byte holds, lone and paired pixels (too few for absolute
    // mode) and literal stretches of odd and even length.
    const auto mixedRow = [](int x, int y) {
        if (x < 300)
            return y;  // a run of 300: two counts
        if (x < 301)
            return 5;  // a lone pixel
        if (x < 303)
            return 6 + x;  // two differing pixels
        if (x < 310)
            return x * 3 + y;  // seven literals
        if (x < 312)
            return 9;  // a run of two
        return x * 7 + y;  // literals to the end
    };
    const std::vector<RoundTrip> cases {
        { "1 bit, 1 wide", 1, false, indexedPicture(1, 3, 2, [](int, int y) { return y; }) },
        { "1 bit, 33 wide", 1, false, indexedPicture(33, 5, 2, [](int x, int y) { return x * y + x / 3; }) },
        { "4 bits, 7 wide", 4, false, indexedPicture(7, 4, 16, [](int x, int y) { return x + 5 * y; }) },
        { "4 bits, 100 wide", 4, false, indexedPicture(100, 9, 16, [](int x, int y) { return x / 7 + y; }) },
        { "8 bits, 3 wide", 8, false, indexedPicture(3, 3, 256, [](int x, int y) { return x * 91 + y; }) },
        { "8 bits RLE, runs and literals", 8, true, indexedPicture(321, 4, 256, mixedRow) },
        { "8 bits RLE, 1 wide", 8, true, indexedPicture(1, 6, 256, [](int, int y) { return y * 40; }) },
        { "8 bits RLE, all literals", 8, true, indexedPicture(258, 2, 256, [](int x, int y) { return x + y; }) },
        { "24 bits, 5 wide", 24, false, indexedPicture(5, 3, 256, [](int x, int y) { return x * 50 + y; }) },
    };
    for (const RoundTrip& trip : cases) {
        SCOPED_TRACE(trip.name);
        const QByteArray file = encodeBmp(trip.picture, trip.bits, trip.runLength);
        EXPECT_EQ(qFromLittleEndian<quint16>(file.constData() + 28), trip.bits);
        EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 2), static_cast<quint32>(file.size()));
        const QImage read = QImage::fromData(file, "BMP");
        ASSERT_EQ(read.size(), trip.picture.size());
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), trip.picture.convertToFormat(QImage::Format_RGB32));
    }
}

int largestError(const QImage& original, const QImage& indexed)
{
    const QImage a = original.convertToFormat(QImage::Format_RGB32);
    const QImage b = indexed.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max(
                { worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return worst;
}

TEST(BmpFileTest, PaletteKeepsFewColoursExactlyAndSpreadsOverGradients)
{
    QImage flat(20, 10, QImage::Format_RGB32);
    for (int x = 0; x < flat.width(); ++x)
        for (int y = 0; y < flat.height(); ++y)
            flat.setPixel(x, y, qRgb(x * 12, 255 - x * 12, y * 20));
    const QImage exact = quantise(flat, 256);
    EXPECT_EQ(exact.format(), QImage::Format_Indexed8);
    EXPECT_EQ(largestError(flat, exact), 0);

    // A window's worth of one flat colour with a thin gradient of 180 steps
    // across it: the palette must go to the gradient, not to the colour most
    // pixels have. 15 colours spread evenly over 180 steps leave 6 levels of
    // error; giving the flat colour more than its one would double that.
    QImage ramp(180, 40, QImage::Format_RGB32);
    ramp.fill(qRgb(60, 70, 100));
    for (int x = 0; x < ramp.width(); ++x)
        ramp.setPixel(x, 0, qRgb(20 + x, 30 + x, 75 + x));
    for (const auto& [colours, bound] : { std::pair { 16, 8 }, std::pair { 256, 1 } }) {
        const QImage indexed = quantise(ramp, colours);
        EXPECT_LE(indexed.colorCount(), colours);
        EXPECT_LE(largestError(ramp, indexed), bound) << colours << " colours";
    }
}

}  // namespace

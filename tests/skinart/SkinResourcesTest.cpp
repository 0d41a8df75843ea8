// The skins as the user interface reads them from its resources: the table at
// ":/skin/skins.txt", every bitmap at ":/skin/<id>.bmp" and the player's icon
// at ":/icon/ombrix-<size>.png", compiled in by omx_add_skin_resources.
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct BitmapFormat {
    int offset;
    int width;
    int height;
    int bitsPerPixel;
    bool runLength;
};

// Every bitmap of a skin, by offset from its base id.
const std::vector<BitmapFormat> kBitmaps {
    { 0, 293, 277, 8, true },
    { 2, 100, 100, 4, false },
    { 3, 16, 16, 24, false },
    { 4, 16, 16, 24, false },
    { 5, 16, 16, 24, false },
    { 6, 9, 23, 8, false },
    { 7, 2, 23, 8, false },
    { 8, 9, 23, 8, false },
    { 9, 22, 36, 8, false },
    { 10, 22, 12, 1, false },
    { 14, 22, 36, 8, false },
    { 19, 22, 36, 8, false },
    { 24, 22, 72, 8, false },
    { 40, 21, 63, 8, false },
    { 41, 21, 21, 1, false },
    { 45, 21, 63, 8, false },
    { 50, 21, 63, 8, false },
    { 55, 21, 63, 8, false },
    { 60, 21, 63, 8, false },
    { 90, 37, 51, 8, false },
    { 91, 37, 17, 1, false },
    { 95, 37, 51, 8, false },
    { 100, 37, 51, 8, false },
    { 105, 49, 102, 8, true },
    { 106, 49, 17, 1, false },
    { 110, 37, 102, 8, true },
    { 111, 37, 17, 1, false },
    { 120, 270, 26, 4, false },
    { 121, 13, 39, 8, false },
    { 122, 13, 13, 1, false },
    { 130, 85, 26, 4, false },
    { 180, 26, 181, 4, false },
    { 190, 30, 102, 8, true },
    { 191, 30, 17, 1, false },
    { 265, 45, 51, 8, false },
    { 266, 45, 17, 1, false },
    { 270, 42, 51, 8, false },
    { 271, 42, 17, 1, false },
};

// Record offsets: buttons (3 bands) and switches (6 bands) as picture, mask,
// caption, left, top; sliders as track, stick, stick mask, ...
const std::vector<int> kButtons { 9, 14, 19, 140, 145, 150, 155, 160, 90, 95, 100, 265, 270 };
const std::vector<int> kSwitches { 24, 105, 110, 190 };
const std::vector<int> kSliders { 120, 130, 180, 195, 205, 215, 225, 235, 245, 255 };

class SkinResourcesTest : public testing::Test {
protected:
    void SetUp() override
    {
        QFile file(QStringLiteral(":/skin/skins.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.trimmed().isEmpty() || line.startsWith('#'))
                continue;
            const qsizetype tab = line.indexOf('\t');
            ASSERT_GT(tab, 0) << line.constData();
            table[line.left(tab).toInt()] = QString::fromUtf8(line.mid(tab + 1));
        }
        for (int skin = 1; skin <= integer(0); ++skin)
            bases.push_back(integer(skin));
        ASSERT_GE(bases.size(), 1U);
    }

    int integer(int id) const
    {
        const auto entry = table.find(id);
        return entry == table.end() ? -1 : entry->second.toInt();
    }

    static QImage bitmap(int id) { return QImage(QStringLiteral(":/skin/%1.bmp").arg(id)); }

    std::map<int, QString> table;
    std::vector<int> bases;
};

// Bits per pixel and compression as the file's header states them; QImage
// widens 4 bits to 8 and hides RLE.
std::pair<int, int> headerFormat(int id)
{
    QFile file(QStringLiteral(":/skin/%1.bmp").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return { -1, -1 };
    const QByteArray header = file.read(34);
    if (header.size() < 34 || !header.startsWith("BM"))
        return { -1, -1 };
    return { qFromLittleEndian<quint16>(header.constData() + 28), qFromLittleEndian<quint32>(header.constData() + 30) };
}

// How far two bands of a strip lie apart on average, in levels per channel,
// over the pixels the mask leaves visible.
double bandDistance(const QImage& strip, int bands, const QImage& mask, int a, int b)
{
    const int height = strip.height() / bands;
    double total = 0;
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            if (mask.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            const QRgb p = strip.pixel(x, a * height + y);
            const QRgb q = strip.pixel(x, b * height + y);
            total += (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)))
                / 3.0;
            ++count;
        }
    }
    return count == 0 ? 0 : total / count;
}

// Clearly different looks differ by far more; two copies of one band by 0.
constexpr double kVisibleDistance = 8;

TEST_F(SkinResourcesTest, EveryBitmapOfEverySkinLoadsAtItsSizeAndDepth)
{
    for (const int base : bases) {
        for (const BitmapFormat& format : kBitmaps) {
            const int id = base + format.offset;
            SCOPED_TRACE(id);
            const QImage picture = bitmap(id);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.size(), QSize(format.width, format.height));
            const auto [bits, compression] = headerFormat(id);
            EXPECT_EQ(bits, format.bitsPerPixel);
            EXPECT_EQ(compression, format.runLength ? 1 : 0);
        }
    }
}

TEST_F(SkinResourcesTest, RecordsNameStripsOfThreeOrSixBandsOfTheirOneBitMask)
{
    for (const int base : bases) {
        const auto check = [&](int picture, int mask, int bands) {
            SCOPED_TRACE(picture);
            const QImage strip = bitmap(picture);
            const QImage shape = bitmap(mask);
            ASSERT_FALSE(strip.isNull());
            ASSERT_FALSE(shape.isNull());
            EXPECT_EQ(headerFormat(mask).first, 1);
            EXPECT_EQ(strip.size(), QSize(shape.width(), shape.height() * bands));
        };
        for (const int record : kButtons)
            check(integer(base + record), integer(base + record + 1), 3);
        for (const int record : kSwitches)
            check(integer(base + record), integer(base + record + 1), 6);
        for (const int record : kSliders) {
            EXPECT_FALSE(bitmap(integer(base + record)).isNull()) << base + record;
            check(integer(base + record + 1), integer(base + record + 2), 3);
        }
    }
}

TEST_F(SkinResourcesTest, EveryLookOfEveryControlIsVisiblyItsOwn)
{
    for (const int base : bases) {
        const auto check = [&](int record, int bands) {
            SCOPED_TRACE(base + record);
            const QImage strip = bitmap(integer(base + record)).convertToFormat(QImage::Format_RGB32);
            const QImage mask = bitmap(integer(base + record + 1)).convertToFormat(QImage::Format_RGB32);
            // Normal, pressed and disabled differ pairwise, in each state of a switch.
            for (int first = 0; first < bands; first += 3) {
                EXPECT_GE(bandDistance(strip, bands, mask, first, first + 1), kVisibleDistance);
                EXPECT_GE(bandDistance(strip, bands, mask, first, first + 2), kVisibleDistance);
                EXPECT_GE(bandDistance(strip, bands, mask, first + 1, first + 2), kVisibleDistance);
            }
            // A switch that is on looks different from one that is off.
            if (bands == 6) {
                EXPECT_GE(bandDistance(strip, bands, mask, 0, 3), kVisibleDistance);
                EXPECT_GE(bandDistance(strip, bands, mask, 1, 4), kVisibleDistance);
            }
        };
        for (const int record : kButtons)
            check(record, 3);
        for (const int record : kSwitches)
            check(record, 6);
        // The stick is a button of its own: picture and mask follow the track.
        check(kSliders[0] + 1, 3);
    }
}

TEST_F(SkinResourcesTest, SliderTracksHaveADisabledBandUnlikeTheEnabledOne)
{
    for (const int base : bases) {
        for (const int record : { 120, 130, 180 }) {
            SCOPED_TRACE(base + record);
            const QImage track = bitmap(integer(base + record)).convertToFormat(QImage::Format_RGB32);
            const bool vertical = table[base + record + 4] == QStringLiteral("True");
            const QRect enabled = vertical ? QRect(0, 0, track.width() / 2, track.height())
                                           : QRect(0, 0, track.width(), track.height() / 2);
            const QRect disabled
                = vertical ? enabled.translated(enabled.width(), 0) : enabled.translated(0, enabled.height());
            EXPECT_NE(track.copy(enabled), track.copy(disabled));
        }
    }
}

TEST_F(SkinResourcesTest, FirstSkinIsFunkyBlueWithItsListedEntries)
{
    ASSERT_EQ(bases.front(), 100);
    const std::vector<std::pair<int, std::string>> entries {
        { 107, "16761024" },
        { 108, "Funky Blue" },
        { 109, "109" },
        { 110, "110" },
        { 111, "Exit" },
        { 112, "262" },
        { 113, "11" },
        { 129, "54" },
        { 133, "6571580" },
        { 135, "Tahoma" },
        { 137, "True" },
        { 139, "6" },
        { 140, "27" },
        { 141, "281" },
        { 142, "181" },
        { 147, "6571580" },
        // The selection, the menu's highlight and its header differ from the
        // first drawings: their text reads at 4.5:1 or more on them.
        { 149, "13379624" },
        { 152, "16777215" },
        { 156, "12288128" },
        { 169, "16715520" },
        { 170, "16769248" },
        { 171, "16761024" },
        { 172, "8388608" },
        { 173, "16761024" },
        { 174, "15626352" },
        { 175, "4194304" },
        { 176, "15097952" },
        { 177, "8388608" },
        { 178, "16777215" },
        { 179, "16761024" },
        { 180, "8388608" },
        { 220, "220" },
        { 227, "275" },
        { 240, "140" },
        { 242, "Previous item" },
        { 284, "True" },
        { 292, "Audio Effects" },
        { 363, "13" },
        { 367, "Reset all effects" },
        { 374, "211" },
    };
    for (const auto& [id, text] : entries)
        EXPECT_EQ(table[id].toStdString(), text) << id;
}

// The player's icon in every size a desktop asks for: square, a round
// picture on a transparent ground, drawn (not scaled) at each size.
TEST(SkinResources, ThePlayersIconComesInEverySizeFrom16To256)
{
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        const QImage icon(QStringLiteral(":/icon/ombrix-%1.png").arg(size));
        ASSERT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
}

}  // namespace

// The contrast of every text the player draws against what it stands on,
// computed from the skins as the player carries them: the table at
// ":/skin/skins.txt" and the bitmaps at ":/skin/<id>.bmp".
#include "skin/SkinContrast.h"
#include "SkinTable.h"
#include "skin/SkinRecord.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace omx;

// Holds the parsed skin table plus per-case colour overrides. entries() turns both into the
// callbacks that skinTextContrasts reads, so no case edits the table itself.
struct CompiledSkins {
    skinart::SkinTable table;
    // Entries replaced by a case, as 0xRRGGBB.
    std::map<int, std::uint32_t> changed;

    SkinEntries entries() const
    {
        SkinEntries skin;
        // An override comes first, then the table. An id whose table text is empty counts as
        // absent. The mask keeps the 24 colour bits and drops the top byte of rgb().
        skin.colour = [this](int id) -> std::optional<std::uint32_t> {
            if (const auto found = changed.find(id); found != changed.end())
                return found->second;
            if (table.text(id).isEmpty())
                return std::nullopt;
            return table.colour(id).rgb() & 0xFFFFFFu;
        };
        // Pictures come straight from the resources by id. An image that fails to load becomes no
        // picture rather than a null QImage.
        skin.picture = [](int id) -> std::optional<QImage> {
            QImage picture(QStringLiteral(":/skin/%1.bmp").arg(id));
            return picture.isNull() ? std::nullopt : std::optional<QImage>(picture);
        };
        return skin;
    }
};

CompiledSkins compiledSkins()
{
    QFile file(QStringLiteral(":/skin/skins.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    // A parse failure is reported but not fatal. The caller then gets a default-constructed table,
    // and its own assertions fail.
    const std::optional<skinart::SkinTable> table = skinart::SkinTable::parse(file.readAll(), error);
    EXPECT_TRUE(table) << error.toStdString();
    return { table.value_or(skinart::SkinTable {}), {} };
}

// An absent row is a test failure and yields no value, just like a row whose ratio is unknown.
std::optional<double> ratioOf(const std::vector<TextContrast>& contrasts, const std::string& text)
{
    for (const TextContrast& contrast : contrasts) {
        if (contrast.text == text)
            return contrast.ratio;
    }
    ADD_FAILURE() << "no row " << text;
    return std::nullopt;
}

TEST(SkinContrastTest, RatiosFollowTheWcagFormula)
{
    const struct {
        std::uint32_t a;
        std::uint32_t b;
        double ratio;
    } cases[] = {
        { 0x000000, 0xFFFFFF, 21.0 },
        { 0xFFFFFF, 0x000000, 21.0 },
        { 0x3C4664, 0x3C4664, 1.0 },
        // The lightest greys that still read on white, and the first that does not.
        { 0x767676, 0xFFFFFF, 4.54 },
        { 0x777777, 0xFFFFFF, 4.48 },
        // Blue weighs least, green most.
        { 0x0000FF, 0xFFFFFF, 8.59 },
        { 0x00FF00, 0x000000, 15.30 },
    };
    // Expected ratios are given to two decimals, so a tolerance of 0.005 accepts any value that
    // rounds to them. The swapped black and white rows show that the order of the two colours does
    // not matter.
    for (const auto& c : cases)
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.005) << std::hex << c.a << " on " << c.b;
}

TEST(SkinContrastTest, EveryTextOfEverySkinReadsAtLeastFourAndAHalfToOne)
{
    const CompiledSkins skins = compiledSkins();
    // Each skin is addressed by its base id. Every one of its 12 rows must have a known ratio of
    // at least kReadableContrast.
    ASSERT_EQ(skins.table.skinCount(), 2);
    for (int skin = 1; skin <= skins.table.skinCount(); ++skin) {
        const int B = skins.table.baseId(skin);
        const std::vector<TextContrast> contrasts = skinTextContrasts(skins.entries(), B);
        EXPECT_EQ(contrasts.size(), 12u);
        for (const TextContrast& contrast : contrasts) {
            ASSERT_TRUE(contrast.ratio) << "skin " << skin << ": " << contrast.text;
            EXPECT_GE(*contrast.ratio, kReadableContrast) << "skin " << skin << ": " << contrast.text;
        }
    }
}

// Each row reads the entries the player draws that text with: an entry
// given the colour of the one it is drawn with or on brings exactly the rows
// of that text to 1:1.
TEST(SkinContrastTest, EachTextIsMeasuredAgainstTheGroundItIsDrawnOn)
{
    namespace R = SkinRecord;
    const struct {
        int entry;
        int takesColourOf;
        std::vector<std::string> rows;
    } cases[] = {
        { R::ListTextColour, R::ListBackColour, { "Playlist row", "Frame labels, lyrics, search box" } },
        { R::PulseStartColour, R::ListSelColour1, { "Playlist row, selected", "Playlist row, selected and current" } },
        { R::ListSelTextColour, R::ListSelColour1, { "Playlist row, selected", "Playlist row, selected and current" } },
        { R::ListBackColour, R::PulseStartColour, { "Playlist row, current" } },
        { R::ScrollText + R::TextBox::TextColour, R::ScrollText + R::TextBox::BackColour, { "Title" } },
        { R::InfoDisplay + R::TextBox::TextColour, R::InfoDisplay + R::TextBox::BackColour, { "Information box" } },
        { R::MenuColours + R::MenuColour::ItemText, R::MenuColours + R::MenuColour::ItemBack,
            { "Menu item, About and input box lines" } },
        { R::MenuColours + R::MenuColour::SelectionText, R::MenuColours + R::MenuColour::SelectionLeft,
            { "Menu item, highlighted", "Input box answer" } },
        { R::MenuColours + R::MenuColour::SelectionText, R::MenuColours + R::MenuColour::SelectionRight,
            { "Menu item, highlighted" } },
        { R::MenuColours + R::MenuColour::HeaderText, R::MenuColours + R::MenuColour::HeaderSecond,
            { "Menu header, box titles" } },
    };
    for (const auto& c : cases) {
        // The table is reloaded for each case, so overrides never pile up across cases.
        CompiledSkins skins = compiledSkins();
        const int B = skins.table.baseId(1);
        // Only skin 1 is changed. Both ids are offsets from its base, and copying the ground's
        // colour onto the text entry forces a ratio of exactly 1.0. Every row outside the list
        // must stay off 1.0, which pins down the entries each row reads.
        skins.changed[B + c.entry] = skins.table.colour(B + c.takesColourOf).rgb() & 0xFFFFFFu;
        const std::vector<TextContrast> contrasts = skinTextContrasts(skins.entries(), B);
        for (const TextContrast& contrast : contrasts) {
            const bool hit = std::find(c.rows.begin(), c.rows.end(), contrast.text) != c.rows.end();
            ASSERT_TRUE(contrast.ratio) << contrast.text;
            EXPECT_EQ(*contrast.ratio == 1.0, hit) << contrast.text << " with entry " << B + c.entry;
        }
    }
    // The tooltip's text against its pill, and a missing entry reads as unknown.
    CompiledSkins skins = compiledSkins();
    const int B = skins.table.baseId(1);
    const QImage pill(QStringLiteral(":/skin/%1.bmp").arg(B + R::TipMiddle));
    // The tooltip stands on a bitmap, not on a colour entry. Its text therefore takes the colour
    // of the middle pill's pixel at the left edge, halfway down.
    skins.changed[B + R::TipTextColour] = pill.pixel(0, pill.height() / 2) & 0xFFFFFFu;
    EXPECT_EQ(ratioOf(skinTextContrasts(skins.entries(), B), "Tooltip"), 1.0);
    // With base 900 the entries the Title row reads are not found, so its ratio is unknown.
    EXPECT_EQ(ratioOf(skinTextContrasts(skins.entries(), 900), "Title"), std::nullopt);
}

}  // namespace

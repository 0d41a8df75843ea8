#include "skin/SkinContrast.h"

#include "skin/SkinRecord.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace omx {

namespace {

double linearChannel(std::uint32_t value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(std::uint32_t rgb)
{
    return 0.2126 * linearChannel((rgb >> 16) & 0xFFu) + 0.7152 * linearChannel((rgb >> 8) & 0xFFu)
        + 0.0722 * linearChannel(rgb & 0xFFu);
}

// A picture the text stands on, and the rows at its top and bottom edge
// that no text reaches.
struct PictureGround {
    int offset;
    int edgeRows;
};

// One text: the colours it is drawn in and the colours and picture behind
// it, as offsets from the skin's base id. Gradients and the pulse blend
// channel by channel between their ends, so their ends bound the contrast.
struct TextOnGround {
    const char* text;
    std::vector<int> textColours;
    std::vector<int> groundColours;
    std::optional<PictureGround> picture = std::nullopt;
};

namespace R = SkinRecord;
constexpr int kMenu = R::MenuColours;
// While the window shows, the playlist's selected and current rows take the
// pulse's colour, which runs from its start colour to the selected-text one.
const std::vector<int> kPulse = { R::PulseStartColour, R::ListSelTextColour };
const std::vector<int> kSelectionBand = { R::ListSelColour1, R::ListSelColour2 };
// The tooltip centres one line in its 23-pixel pill: the outline and its
// lit edge above, the outline below, stay clear of the text.
constexpr PictureGround kTooltipPill { R::TipMiddle, 3 };
// Menus and the About and input boxes draw their lines on the tiled picture,
// or on the item colour when the skin has none.
constexpr PictureGround kMenuTile { R::MenuTile, 0 };

const TextOnGround kTexts[] = {
    { "Playlist row", { R::ListTextColour }, { R::ListBackColour } },
    { "Playlist row, selected", kPulse, kSelectionBand },
    { "Playlist row, current", kPulse, { R::ListBackColour } },
    { "Playlist row, selected and current", kPulse, kSelectionBand },
    { "Title", { R::ScrollText + R::TextBox::TextColour }, { R::ScrollText + R::TextBox::BackColour } },
    { "Information box", { R::InfoDisplay + R::TextBox::TextColour }, { R::InfoDisplay + R::TextBox::BackColour } },
    { "Frame labels, lyrics, search box", { R::ListTextColour }, { R::ListBackColour } },
    { "Menu item, About and input box lines", { kMenu + R::MenuColour::ItemText }, { kMenu + R::MenuColour::ItemBack },
        kMenuTile },
    { "Menu item, highlighted", { kMenu + R::MenuColour::SelectionText },
        { kMenu + R::MenuColour::SelectionLeft, kMenu + R::MenuColour::SelectionRight } },
    { "Menu header, box titles", { kMenu + R::MenuColour::HeaderText },
        { kMenu + R::MenuColour::HeaderFirst, kMenu + R::MenuColour::HeaderSecond } },
    { "Input box answer", { kMenu + R::MenuColour::SelectionText }, { kMenu + R::MenuColour::SelectionLeft } },
    { "Tooltip", { R::TipTextColour }, {}, kTooltipPill },
};

std::optional<std::set<std::uint32_t>> coloursAt(const SkinEntries& skin, int B, const std::vector<int>& offsets)
{
    std::set<std::uint32_t> colours;
    for (const int offset : offsets) {
        const std::optional<std::uint32_t> colour = skin.colour(B + offset);
        if (!colour)
            return std::nullopt;
        colours.insert(*colour);
    }
    return colours;
}

bool addPictureColours(std::set<std::uint32_t>& colours, const SkinEntries& skin, int B, const PictureGround& ground)
{
    const std::optional<QImage> picture = skin.picture(B + ground.offset);
    if (!picture || picture->height() <= 2 * ground.edgeRows)
        return false;
    for (int y = ground.edgeRows; y < picture->height() - ground.edgeRows; ++y) {
        for (int x = 0; x < picture->width(); ++x)
            colours.insert(picture->pixel(x, y) & 0xFFFFFFu);
    }
    return true;
}

}  // namespace

double contrastRatio(std::uint32_t a, std::uint32_t b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<TextContrast> skinTextContrasts(const SkinEntries& skin, int B)
{
    std::vector<TextContrast> contrasts;
    for (const TextOnGround& entry : kTexts) {
        TextContrast contrast { entry.text, std::nullopt };
        const auto texts = coloursAt(skin, B, entry.textColours);
        auto grounds = coloursAt(skin, B, entry.groundColours);
        if (texts && grounds && (!entry.picture || addPictureColours(*grounds, skin, B, *entry.picture))) {
            double lowest = 21;
            for (const std::uint32_t text : *texts) {
                for (const std::uint32_t ground : *grounds)
                    lowest = std::min(lowest, contrastRatio(text, ground));
            }
            contrast.ratio = lowest;
        }
        contrasts.push_back(contrast);
    }
    return contrasts;
}

}  // namespace omx

/*
 * Builds a plain-text table of text contrast ratios, one row per text and one column per skin. For
 * each skin, `contrastsOf` fills a `SkinEntries` with two lookups and hands them to
 * `skinTextContrasts`: one reads colours from the table's text, the other re-encodes this tool's
 * bitmap for a slot id and decodes it as BMP. `contrastTable` then sizes the name column and
 * right-aligns each ratio under its skin's name.
 */
#include "ContrastTable.h"

#include "SkinArt.h"
#include "SkinTheme.h"
#include "skin/SkinContrast.h"
#include "skin/SkinRecord.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace omx::skinart {

namespace {

// The skin's colours as the table stores them, and its pictures as the
// player decodes them from the bitmap files, with their quantised colours.
std::vector<TextContrast> contrastsOf(const SkinTable& table, int skin)
{
    // A skin without a theme gets no artwork, so its picture lookup always returns nullopt.
    const std::optional<SkinTheme> theme = SkinTheme::forSkin(table, skin);
    const std::optional<SkinArt> art
        = theme ? std::optional<SkinArt>(std::in_place, table, skin, *theme) : std::nullopt;
    SkinEntries entries;
    entries.colour = [&table](int id) -> std::optional<std::uint32_t> {
        bool isNumber = false;
        // Only an entry whose text parses as an unsigned number counts as a colour; any other
        // entry yields nullopt.
        table.text(id).toUInt(&isNumber);
        if (!isNumber)
            return std::nullopt;
        // Masking keeps 0xRRGGBB and drops the alpha byte.
        return table.colour(id).rgb() & 0xFFFFFFu;
    };
    entries.picture = [&art](int id) -> std::optional<QImage> {
        for (const BitmapSlot& slot : bitmapSlots()) {
            // An id belongs to a slot when the skin's base plus the slot's offset equals it.
            // Decoding the encoded BMP bytes means the quantised colours are the ones measured.
            if (art && art->base() + slot.offset == id)
                return QImage::fromData(art->bitmapFile(slot), "BMP");
        }
        return std::nullopt;
    };
    return skinTextContrasts(entries, table.baseId(skin));
}

QString ratioText(const std::optional<double>& ratio)
{
    // A ratio of 5.9123 prints as "5.91:1"; a missing ratio prints as "-".
    return ratio ? QStringLiteral("%1:1").arg(*ratio, 0, 'f', 2) : QStringLiteral("-");
}

}  // namespace

QString contrastTable(const SkinTable& table)
{
    QStringList header { QStringLiteral("Text") };
    std::vector<std::vector<TextContrast>> skins;
    for (int skin = 1; skin <= table.skinCount(); ++skin) {
        header << table.text(table.baseId(skin) + SkinRecord::SkinName);
        skins.push_back(contrastsOf(table, skin));
    }
    // A table with no skins yields an empty string rather than a lone header.
    if (skins.empty())
        return {};
    qsizetype nameWidth = header[0].size();
    // Row names come from the first skin. Every other skin's list is read at the same index, so
    // all lists must share length and order.
    for (const TextContrast& contrast : skins[0])
        nameWidth = std::max(nameWidth, QString::fromUtf8(contrast.text).size());
    QString out = header[0].leftJustified(nameWidth);
    for (qsizetype column = 1; column < header.size(); ++column)
        out += QStringLiteral("  ") + header[column].rightJustified(7);
    out += QLatin1Char('\n');
    for (std::size_t row = 0; row < skins[0].size(); ++row) {
        out += QString::fromUtf8(skins[0][row].text).leftJustified(nameWidth);
        // Each value is padded to the larger of 7 and its header's width. This matches the header,
        // because rightJustified pads to 7 and does not cut a longer name.
        for (std::size_t skin = 0; skin < skins.size(); ++skin)
            out += QStringLiteral("  ")
                + ratioText(skins[skin][row].ratio)
                      .rightJustified(std::max<qsizetype>(7, header[static_cast<qsizetype>(skin) + 1].size()));
        out += QLatin1Char('\n');
    }
    return out;
}

}  // namespace omx::skinart

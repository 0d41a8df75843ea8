#pragma once

#include "StartupTask.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace omx {

// The skins' string table and bitmaps as the plug-in carries them: the lines
// "id<TAB>text" of ":/skin/skins.txt" and the pictures ":/skin/<id>.bmp".
// Strings and bitmaps are separate namespaces: 107 is a colour and a picture.
// Every lookup answers nothing when the entry is missing or unreadable, so
// each caller can skip just its own step.
class SkinTable {
public:
    // The table compiled into the plug-in, read once.
    static const SkinTable& resources();
    // A table from text in the same format, with bitmaps looked up under
    // pictureFolder (":/skin" for the compiled one).
    static SkinTable fromText(const QString& text, const QString& pictureFolder);

    std::optional<QString> text(int id) const;
    std::optional<int> integer(int id) const;
    // "True" or "False", in any letter case.
    std::optional<bool> flag(int id) const;
    // A table colour (0x00BBGGRR as decimal text) as the controls take it,
    // 0xRRGGBB: "16761024" gives 0xC0C0FF.
    std::optional<std::uint32_t> colour(int id) const;
    std::optional<QImage> picture(int id) const;
    // Starts decoding skin k's pictures (those numbered from its base id up
    // to the next skin's) on a thread, once per skin, so that they are ready
    // when the window asks for them; picture() waits for that thread only if
    // it has not finished. A skin outside the directory is skin 1, as
    // ApplySkin takes it.
    void decodeAhead(int k) const;
    // The picture whose id the string entry stringId holds, as records name
    // their pictures.
    std::optional<QImage> pictureNamedAt(int stringId) const;
    // Skin k's name (its base id + 8).
    std::optional<QString> skinName(int k) const;

    // The directory: entry 0 holds the number of skins, entry k the base id
    // of skin k.
    int skinCount() const { return integer(0).value_or(0); }

private:
    std::map<int, QString> m_strings;
    QString m_pictureFolder;
    // Decoded pictures by id: many controls share one mask or track picture,
    // and a skin switch uses them again.
    mutable std::map<int, QImage> m_pictures;
    mutable std::optional<StartupTask<std::map<int, QImage>>> m_decodedAhead;
    mutable std::set<int> m_skinsDecodedAhead;

    static QImage decode(const QString& file);
    void takeDecodedAhead() const;
};

// 0x00BBGGRR to 0xRRGGBB: the same three bytes in the opposite order.
constexpr std::uint32_t rgbFromTableColour(std::uint32_t bgr)
{
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

}  // namespace omx

#pragma once

#include "BitmapSlots.h"
#include "PixelShape.h"
#include "SkinTable.h"
#include "SkinTheme.h"

#include <QImage>

namespace omx::skinart {

// Every bitmap of one skin, drawn from its theme and its table.
class SkinArt {
public:
    SkinArt(const SkinTable& table, int skin, const SkinTheme& theme);

    int base() const { return m_base; }
    const SkinTable& table() const { return m_table; }
    const SkinTheme& theme() const { return m_theme; }

    // A picture in true colour, or a mask as a two-colour indexed picture
    // (black = shape, white = transparent), of the slot's size.
    QImage draw(Art art) const;
    // The shape behind a mask slot, which its pictures are cut to.
    PixelShape shape(Art mask) const;
    // The slot's picture as a bitmap file in the slot's depth: quantised to
    // 16 or 256 colours for the indexed depths.
    QByteArray bitmapFile(const BitmapSlot& slot) const;

private:
    QImage picture(Art art) const;

    const SkinTable& m_table;
    int m_base;
    const SkinTheme& m_theme;
};

}  // namespace omx::skinart

/*
 * Draws every bitmap of one skin. Mask slots come from a PixelShape picked by the theme; picture
 * slots come from the window, control and accessory painters, and each control is cut to the shape
 * of its slot's mask. bitmapFile turns a drawn image into bitmap file bytes in the slot's depth,
 * quantising any depth other than 1 or 24. The table and theme are held by reference, so they must
 * outlive the object.
 */
#include "SkinArt.h"

#include "AccessoryArt.h"
#include "BmpFile.h"
#include "ControlArt.h"
#include "Glyphs.h"
#include "Quantise.h"
#include "WindowArt.h"

namespace omx::skinart {

SkinArt::SkinArt(const SkinTable& table, int skin, const SkinTheme& theme)
    : m_table(table)
    , m_base(table.baseId(skin))
    , m_theme(theme)
{
}

PixelShape SkinArt::shape(Art mask) const
{
    const QSize size = slotOf(mask).size;
    // Every mask shape fills its whole slot; only the corner treatment depends on the mask and
    // theme.
    const QRectF whole(0, 0, size.width(), size.height());
    switch (mask) {
    case Art::TitleMask:
        return PixelShape::roundedRect(size, whole, m_theme.titleRadius);
    case Art::TransportMask:
    case Art::StickMask:
        // With square transport corners, the stick mask gets radius 3 and the other transport
        // masks radius 4; with round transport both become full ellipses.
        return m_theme.roundTransport ? PixelShape::ellipse(size, whole)
                                      : PixelShape::roundedRect(size, whole, mask == Art::StickMask ? 3 : 4);
    default:
        return PixelShape::roundedRect(size, whole, m_theme.buttonRadius);
    }
}

QImage SkinArt::draw(Art art) const
{
    const BitmapSlot& slot = slotOf(art);
    // One-bit slots are masks, so they are drawn straight from their shape rather than painted.
    if (slot.bitsPerPixel == 1)
        return shape(art).mask();
    return picture(art);
}

QByteArray SkinArt::bitmapFile(const BitmapSlot& slot) const
{
    const QImage image = draw(slot.art);
    // One-bit and 24-bit images are written as they are. Other depths are quantised to 2^depth
    // colours (4 bits gives 16, 8 bits gives 256), and only they can use run-length encoding.
    if (slot.bitsPerPixel == 1 || slot.bitsPerPixel == 24)
        return encodeBmp(image, slot.bitsPerPixel, false);
    return encodeBmp(quantise(image, 1 << slot.bitsPerPixel), slot.bitsPerPixel, slot.runLength);
}

QImage SkinArt::picture(Art art) const
{
    const ControlArt controls(m_theme);
    const AccessoryArt accessories(m_theme);
    const std::optional<Art> mask = slotOf(art).mask;
    // Slots without a mask get an empty shape, which only the non-control cases below receive.
    const PixelShape face = mask ? shape(*mask) : PixelShape();
    switch (art) {
    case Art::Background:
        return WindowArt(m_table, m_base, m_theme).draw();
    case Art::MenuTile:
        return accessories.menuTile();
    case Art::DriveImage:
        return accessories.drive();
    case Art::FolderImage:
        return accessories.folder();
    case Art::FileImage:
        return accessories.file();
    case Art::TipLeft:
        return accessories.tipLeft();
    case Art::TipMiddle:
        return accessories.tipMiddle();
    case Art::TipRight:
        return accessories.tipRight();
    case Art::CloseButton:
        return controls.buttonStrip(face, controls.glyph(glyphs::close()));
    case Art::MinimiseButton:
        return controls.buttonStrip(face, controls.glyph(glyphs::minimise()));
    case Art::MenuButton:
        return controls.buttonStrip(face, controls.glyph(glyphs::menu()));
    case Art::PinSwitch:
        return controls.switchStrip(face, controls.litGlyph(glyphs::pin()));
    case Art::PreviousButton:
        return controls.buttonStrip(face, controls.glyph(glyphs::previous()));
    case Art::PlayButton:
        return controls.buttonStrip(face, controls.glyph(glyphs::play(), true));
    case Art::PauseButton:
        return controls.buttonStrip(face, controls.glyph(glyphs::pause()));
    case Art::StopButton:
        return controls.buttonStrip(face, controls.glyph(glyphs::stop()));
    case Art::NextButton:
        return controls.buttonStrip(face, controls.glyph(glyphs::next()));
    case Art::AddButton:
        return controls.buttonStrip(face, controls.iconLabel(glyphs::plus(), QStringLiteral("ADD")));
    case Art::RemoveButton:
        return controls.buttonStrip(face, controls.iconLabel(glyphs::minus(), QStringLiteral("REM")));
    case Art::MiscButton:
        return controls.buttonStrip(face, controls.iconLabel(glyphs::ellipsis(), QStringLiteral("MISC")));
    case Art::PlaylistsButton:
        return controls.buttonStrip(face, controls.iconLabel(glyphs::list(), QStringLiteral("LIST")));
    case Art::ResetButton:
        return controls.buttonStrip(face, controls.iconLabel(glyphs::reset(), QStringLiteral("RESET")));
    case Art::LyricsSwitch:
        return controls.switchStrip(face, controls.lampLabel(QStringLiteral("LYRICS")));
    case Art::InfoSwitch:
        return controls.switchStrip(face, controls.lampLabel(QStringLiteral("INFO")));
    case Art::EffectsSwitch:
        return controls.switchStrip(face, controls.lampLabel(QStringLiteral("FX")));
    case Art::Stick:
        return controls.stickStrip(face);
    case Art::SeekTrack:
    case Art::VolumeTrack:
        // Horizontal tracks stack two bands vertically, so each band is half the slot's height;
        // the scroll track puts two bands side by side at half the width, and only it passes true.
        return controls.trackPicture(QSize(slotOf(art).size.width(), slotOf(art).size.height() / 2), false);
    case Art::ScrollTrack:
        return controls.trackPicture(QSize(slotOf(art).size.width() / 2, slotOf(art).size.height()), true);
    default:
        // Any art without a case here gets a null image.
        return {};
    }
}

}  // namespace omx::skinart

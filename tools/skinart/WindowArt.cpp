/*
 * Paints the main window's background bitmap pixel by pixel from the skin table and a theme. draw
 * sizes the image from the Background slot and fills the chassis gradient, with its title seam and
 * frame bevel. It then sinks a recess around each group of controls, using the union of their
 * rectangles as read from the table. Lettering, grip ridges and optional screws are added last.
 * The order matters because paintRecess and paintGrip blend with the pixels already in the image.
 */
#include "WindowArt.h"

#include "Colours.h"
#include "PixelFont.h"
#include "skin/SkinRecord.h"

#include <algorithm>
#include <initializer_list>

namespace omx::skinart {

namespace {

// Record offsets of the controls that sit on the window itself, by the
// recess they share.
constexpr int kTitleRow[]
    = { SkinRecord::ButtonClose, SkinRecord::ButtonMinimise, SkinRecord::ButtonMenu, SkinRecord::ToggleAlwaysOnTop };
// Buttons and toggles alike are placed through buttonRect, so every record listed here must name a
// mask bitmap for the size to be found.
constexpr int kToolRow[] = { SkinRecord::ButtonAdd, SkinRecord::ButtonRemove, SkinRecord::ButtonMisc,
    SkinRecord::ButtonPlaylists, SkinRecord::ToggleEffects, SkinRecord::ToggleInfo, SkinRecord::ToggleLyrics };
constexpr int kTransport[] = { SkinRecord::ButtonPrevious, SkinRecord::ButtonPlay, SkinRecord::ButtonPause,
    SkinRecord::ButtonStop, SkinRecord::ButtonNext };

// A different lift for every row, from a fixed hash so that the art does
// not change between runs.
int rowLift(int y, int range)
{
    if (range == 0)
        return 0;
    // A multiplicative hash spreads neighbouring rows apart, and the xor folds high bits down so
    // the modulo sees them. With range 2 the result is h % 5 - 2, one of -2 to 2.
    unsigned h = static_cast<unsigned>(y) * 2654435761u;
    h ^= h >> 15;
    return static_cast<int>(h % static_cast<unsigned>(2 * range + 1)) - range;
}

QColor lifted(const QColor& colour, int amount)
{
    // Adds the same amount to each channel and clamps, so a dark colour never wraps round to
    // bright. The result is always opaque.
    return { std::clamp(colour.red() + amount, 0, 255), std::clamp(colour.green() + amount, 0, 255),
        std::clamp(colour.blue() + amount, 0, 255) };
}

}  // namespace

WindowArt::WindowArt(const SkinTable& table, int base, const SkinTheme& theme)
    : m_table(table)
    , m_base(base)
    , m_theme(theme)
{
}

QSize WindowArt::slotSize(int bitmapId) const
{
    // Searches every slot for the one whose id, offset from this skin's base, matches. An id from
    // another skin, or no match, gives an empty size.
    for (const BitmapSlot& slot : bitmapSlots())
        if (m_base + slot.offset == bitmapId)
            return slot.size;
    return {};
}

QRect WindowArt::buttonRect(int recordOffset) const
{
    const int record = m_base + recordOffset;
    // Position comes from the record and size from the mask bitmap, so a recess follows both where
    // the table puts a control and how large its art is.
    return { QPoint(
                 m_table.integer(record + SkinRecord::Button::Left), m_table.integer(record + SkinRecord::Button::Top)),
        slotSize(m_table.integer(record + SkinRecord::Button::Mask)) };
}

QRect WindowArt::sliderRect(int recordOffset) const
{
    const int record = m_base + recordOffset;
    const QSize track = slotSize(m_table.integer(record + SkinRecord::Slider::Track));
    // Left, top and width come straight from the record; only the height depends on a bitmap.
    return { m_table.integer(record + SkinRecord::Slider::Left), m_table.integer(record + SkinRecord::Slider::Top),
        m_table.integer(record + SkinRecord::Slider::Width), track.height() / 2 };
}

QImage WindowArt::draw() const
{
    const QSize size = slotOf(Art::Background).size;
    // RGB32 has no alpha. paintChassis sets every pixel before anything is blended onto it.
    QImage picture(size, QImage::Format_RGB32);
    const QRect playlist = m_table.rect(m_base + SkinRecord::ListRect);
    // The title band ends two rows above the playlist. With the list at y 40, titleBottom is 38,
    // the seam shadow falls on row 37 and the lit edge on row 38.
    paintChassis(picture, playlist.top() - 2);

    const auto recess
        = [&](QRect area, double radius) { paintRecess(picture, PixelShape::roundedRect(size, QRectF(area), radius)); };
    // The title row's recess covers the scrolling text box together with the four title-row
    // controls.
    QRect titleRow = m_table.rect(m_base + SkinRecord::ScrollText + SkinRecord::TextBox::Left);
    for (const int record : kTitleRow)
        titleRow |= buttonRect(record);
    // Each recess grows by one pixel on every side, leaving room for its wall around the controls.
    recess(titleRow.adjusted(-1, -1, 1, 1), 2);
    // Square corners here, matching the list drawn inside.
    recess(playlist.adjusted(-1, -1, 1, 1), 0);
    QRect toolRow;
    for (const int record : kToolRow)
        toolRow |= buttonRect(record);
    recess(toolRow.adjusted(-1, -1, 1, 1), 2);
    recess(sliderRect(SkinRecord::SliderSeek).adjusted(-1, -1, 1, 1), 2);
    QRect transport;
    for (const int record : kTransport)
        transport |= buttonRect(record);
    // One pixel less on the right, where the display's recess begins.
    const QRect tray = transport.adjusted(-2, -2, 1, 2);
    // Round transport gives a capsule, with a radius of half the tray's height. Otherwise the
    // radius is a fixed 5.
    recess(tray, m_theme.roundTransport ? tray.height() / 2.0 : 5);
    const QRect volume = sliderRect(SkinRecord::SliderVolume);
    // The info box and the volume slider share one well.
    const QRect display
        = (m_table.rect(m_base + SkinRecord::InfoDisplay + SkinRecord::TextBox::Left) | volume).adjusted(-1, -1, 1, 1);
    recess(display, 2);
    // Centred one pixel right of the slider's centre, three rows below the well.
    paintLettering(picture, QStringLiteral("VOLUME"), QPoint(volume.center().x() + 1, display.bottom() + 3));

    // The maker's name in the title band, between grip ridges.
    const PixelGlyph name = PixelFont::small().render(QStringLiteral("OMBRIX"));
    const int nameLeft = (size.width() - name.width()) / 2;
    // Centres the name in the band above the title row's recess. With a recess top of 14 and a
    // name 5 rows high, the top is (13 - 5) / 2 + 1 = 5.
    const int nameTop = (titleRow.top() - 1 - name.height()) / 2 + 1;
    paintLettering(picture, QStringLiteral("OMBRIX"), QPoint(size.width() / 2, nameTop));
    // Two ridges, two rows apart, run on each side of the name. Each stops 5 or 6 pixels short of
    // the name and leaves 8 pixels at the window's edge.
    for (const int y : { nameTop + 1, nameTop + 3 }) {
        paintGrip(picture, y, 8, nameLeft - 6);
        paintGrip(picture, y, nameLeft + name.width() + 5, size.width() - 9);
    }
    if (m_theme.screws) {
        // In the corners left free between the frame and the recesses.
        const int right = size.width() - 7;
        // Minus 7 makes the 5-pixel head end 2 pixels from the edge, matching the top-left screw
        // placed at 2.
        const int bottom = size.height() - 7;
        for (const QPoint at : { QPoint(2, 2), QPoint(right, 2), QPoint(2, bottom), QPoint(right, bottom) })
            paintScrew(picture, at);
    }
    return picture;
}

void WindowArt::paintChassis(QImage& picture, int titleBottom) const
{
    const int w = picture.width();
    const int h = picture.height();
    for (int y = 0; y < h; ++y) {
        // Two gradients: the title band runs from titleTop to titleBottom over rows 0 to
        // titleBottom - 1, and the body runs over the remaining rows.
        QColor colour = y < titleBottom
            ? mix(m_theme.titleTop, m_theme.titleBottom, static_cast<double>(y) / titleBottom)
            : mix(m_theme.bodyTop, m_theme.bodyBottom, static_cast<double>(y - titleBottom) / (h - titleBottom));
        // The seam between title band and body: a shadow, then a lit edge.
        if (y == titleBottom - 1)
            colour = mix(colour, m_theme.frameShade, 0.6);
        else if (y == titleBottom)
            colour = mix(colour, m_theme.frameLight, 0.35);
        // Applied after the seam, so the seam rows jitter like the rest. With brushing 0, rowLift
        // returns 0 and the gradient stays smooth.
        colour = lifted(colour, rowLift(y, m_theme.brushing));
        for (int x = 0; x < w; ++x)
            picture.setPixelColor(x, y, colour);
    }
    // Outline, then a lit top-left and a shaded bottom-right inner edge.
    for (int x = 0; x < w; ++x) {
        picture.setPixelColor(x, 0, m_theme.frameOutline);
        picture.setPixelColor(x, h - 1, m_theme.frameOutline);
        // The inner edges skip the corner columns so that the outline alone frames them.
        if (x > 0 && x < w - 1) {
            picture.setPixelColor(x, 1, m_theme.frameLight);
            picture.setPixelColor(x, h - 2, m_theme.frameShade);
        }
    }
    for (int y = 0; y < h; ++y) {
        picture.setPixelColor(0, y, m_theme.frameOutline);
        picture.setPixelColor(w - 1, y, m_theme.frameOutline);
        if (y > 0 && y < h - 1) {
            // Row h - 2 of the left edge takes the shade and row 1 of the right edge the light, so
            // each inner corner matches the horizontal edge it meets.
            picture.setPixelColor(1, y, y == h - 2 ? m_theme.frameShade : m_theme.frameLight);
            picture.setPixelColor(w - 2, y, y == 1 ? m_theme.frameLight : m_theme.frameShade);
        }
    }
}

void WindowArt::paintRecess(QImage& picture, const PixelShape& area) const
{
    // Light falls from the top left: inside a recess the upper and left
    // walls are in shadow and the lower and right walls catch it. A soft ring
    // outside the wall widens the bevel.
    const PixelShape inner = area.eroded();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // A wall pixel with the outside above or to its left is in shadow, and one facing down
            // or right is lit. Where a pixel faces both ways, as at corners, it gets a half mix.
            const bool upLeftOut = !area.contains(x, y - 1) || !area.contains(x - 1, y);
            const bool downRightOut = !area.contains(x, y + 1) || !area.contains(x + 1, y);
            if (inner.contains(x, y)) {
                picture.setPixelColor(x, y, m_theme.listBack);
            } else if (area.contains(x, y)) {
                const QColor wall = upLeftOut && !downRightOut ? m_theme.wellShadow
                    : downRightOut && !upLeftOut               ? m_theme.wellLight
                                                               : mix(m_theme.wellShadow, m_theme.wellLight, 0.5);
                picture.setPixelColor(x, y, wall);
            } else {
                // Just outside the area, pixels above or left of it are blended 0.3 towards shadow
                // and pixels below or right of it towards light. Pixels touching both sides, or
                // neither, keep the chassis colour.
                const bool belowOrRight = area.contains(x, y - 1) || area.contains(x - 1, y);
                const bool aboveOrLeft = area.contains(x, y + 1) || area.contains(x + 1, y);
                const QColor ground = picture.pixelColor(x, y);
                if (aboveOrLeft && !belowOrRight)
                    picture.setPixelColor(x, y, mix(ground, m_theme.wellShadow, 0.3));
                else if (belowOrRight && !aboveOrLeft)
                    picture.setPixelColor(x, y, mix(ground, m_theme.wellLight, 0.3));
            }
        }
    }
}

void WindowArt::paintLettering(QImage& picture, const QString& text, QPoint centreTop) const
{
    const PixelGlyph glyph = PixelFont::small().render(text);
    const QPoint at(centreTop.x() - glyph.width() / 2, centreTop.y());
    // The shadow is drawn one pixel down and right first, then the lettering over it, so the text
    // reads as embossed.
    glyph.draw(picture, at + QPoint(1, 1), m_theme.letteringShadow, 0.7);
    glyph.draw(picture, at, m_theme.lettering);
}

void WindowArt::paintScrew(QImage& picture, QPoint at) const
{
    // A 5-pixel domed head, lit from the upper left, a slot across it.
    const PixelGlyph rim({ ".###.", "#...#", "#...#", "#...#", ".###." });
    const PixelGlyph dome({ ".....", ".###.", ".###.", ".###.", "....." });
    const PixelGlyph lit({ ".....", ".#...", ".....", ".....", "....." });
    const PixelGlyph shade({ ".....", ".....", "...#.", "..##.", "....." });
    const PixelGlyph slot({ ".....", "...#.", "..#..", ".#...", "....." });
    rim.draw(picture, at, m_theme.frameOutline, 0.8);
    dome.draw(picture, at, mix(m_theme.titleTop, m_theme.frameLight, 0.5));
    lit.draw(picture, at, mix(m_theme.frameLight, Qt::white, 0.5));
    shade.draw(picture, at, m_theme.titleBottom);
    slot.draw(picture, at, m_theme.frameOutline);
}

void WindowArt::paintGrip(QImage& picture, int y, int left, int right) const
{
    for (int x = left; x <= right; ++x) {
        // Each ridge is a darkened row with a lit row under it. Both are blended with the chassis,
        // so brushing shows through.
        picture.setPixelColor(x, y, mix(picture.pixelColor(x, y), m_theme.wellShadow, 0.55));
        picture.setPixelColor(x, y + 1, mix(picture.pixelColor(x, y + 1), m_theme.frameLight, 0.35));
    }
}

}  // namespace omx::skinart

/*
 * Paints the skin's control pictures from a theme. `strip` stacks bands, one per look, and the on
 * bands come after the off ones. For each band it calls `paintFace` to shade the shape, calls a
 * `Content` callback to draw glyphs or lamps on top, and copies only the pixels inside the shape.
 * The `Content` factories capture `this`, so each callback needs its `ControlArt` alive when it
 * runs. `m_theme` is held by reference, so the theme must outlive the object. `trackPicture` draws
 * slider grooves directly, with no shape or face.
 */
#include "ControlArt.h"

#include "Colours.h"
#include "PixelFont.h"

#include <algorithm>

namespace omx::skinart {

namespace {

// Matches the 4 by 4 lamp glyph drawn in `paintLamp`.
constexpr int kLampSize = 4;
constexpr int kIconGap = 3;

// Smallest rectangle that covers the shape's set pixels, built by uniting one-pixel rectangles. It
// is empty for an empty shape.
QRect bounds(const PixelShape& shape)
{
    QRect area;
    for (int y = 0; y < shape.size().height(); ++y)
        for (int x = 0; x < shape.size().width(); ++x)
            if (shape.contains(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

// +1 for a pixel whose upper or left neighbour lies outside `inner`, -1 for
// one whose lower or right neighbour does, the sum when both: which way an
// inner edge pixel faces the light coming from the top left.
int facing(const PixelShape& inner, int x, int y)
{
    int score = 0;
    if (!inner.contains(x, y - 1) || !inner.contains(x - 1, y))
        ++score;
    if (!inner.contains(x, y + 1) || !inner.contains(x + 1, y))
        --score;
    return score;
}

// Integer halving puts an odd leftover pixel on the right and bottom. A 7-wide item in a 12-wide
// band starts at x=2.
QPoint centred(QSize item, QSize band)
{
    return { (band.width() - item.width()) / 2, (band.height() - item.height()) / 2 };
}

QPoint pressedShift(Look look)
{
    return look == Look::Pressed ? QPoint(1, 1) : QPoint(0, 0);
}

}  // namespace

ControlArt::ControlArt(const SkinTheme& theme)
    : m_theme(theme)
{
}

void ControlArt::paintFace(QImage& band, const PixelShape& shape, const Face& face, Look look, bool on) const
{
    // Shape minus `inner` is the one-pixel outline ring. `inner` minus `core` is the bevel ring
    // that `facing` shades.
    const PixelShape inner = shape.eroded();
    const PixelShape core = inner.eroded();
    const QRect area = bounds(shape);
    // Clamped to 1 so a one-row shape does not divide by zero. With bounds 21 rows tall, span is
    // 20 and the row at top+10 gets t = 0.5.
    const double span = std::max(1, area.height() - 1);
    Face f = face;
    // Switches that are on tint the face towards the theme's lit colours before any look is
    // applied.
    if (on) {
        f.top = mix(f.top, m_theme.litFace, 0.55);
        f.bottom = mix(f.bottom, m_theme.litFace, 0.45);
        f.light = mix(f.light, m_theme.lit, 0.4);
    }
    if (look == Look::Disabled) {
        // Flat, grey and sunk a little towards the recess floor around it.
        const QColor middle = mix(f.top, f.bottom, 0.5);
        const auto dull
            = [&](const QColor& c) { return greyed(mix(mix(c, middle, 0.5), m_theme.listBack, 0.35), 0.8); };
        f.top = dull(f.top);
        f.bottom = dull(f.bottom);
        f.light = dull(f.light);
        f.shade = greyed(f.shade, 0.8);
    }
    for (int y = 0; y < shape.size().height(); ++y) {
        // `t` runs from 0 on the shape's top row to 1 on its bottom row, independent of where the
        // shape sits in the band.
        const double t = (y - area.top()) / span;
        for (int x = 0; x < shape.size().width(); ++x) {
            if (!shape.contains(x, y))
                continue;
            QColor colour;
            if (look == Look::Pressed) {
                // Sunk: darker, lit from below, shadow along the top-left edge.
                colour = mix(mix(f.bottom, Qt::black, 0.2), mix(f.top, Qt::black, 0.1), t);
            } else if (m_theme.glossy && look == Look::Normal) {
                // A gel face: a bright cap over the upper half, then the body
                // darkening downwards and picking up reflected light at the foot.
                if (t < 0.5)
                    colour = mix(mix(f.top, Qt::white, 0.3), f.top, t / 0.5);
                else if (t < 0.85)
                    colour = mix(mix(f.top, f.bottom, 0.55), f.bottom, (t - 0.5) / 0.35);
                else
                    colour = mix(f.bottom, f.top, (t - 0.85) / 0.15 * 0.35);
            } else {
                colour = mix(f.top, f.bottom, t);
            }
            // The outline ring overrides the gradient. Bevel pixels take light or shade by
            // `facing`, and the core keeps the gradient.
            if (!inner.contains(x, y)) {
                colour = f.outline;
            } else if (!core.contains(x, y)) {
                const int side = facing(inner, x, y);
                // Pressed bands reverse the bevel: top-left edges turn dark and bottom-right edges
                // brighten towards the top colour.
                if (look == Look::Pressed)
                    colour = side > 0 ? mix(f.outline, f.shade, 0.5) : side < 0 ? mix(colour, f.top, 0.5) : colour;
                else
                    colour = side > 0 ? f.light : side < 0 ? f.shade : mix(f.light, f.shade, 0.5);
            }
            band.setPixelColor(x, y, colour);
        }
    }
}

void ControlArt::paintGlyph(QImage& band, const PixelGlyph& glyph, QPoint at, const QColor& colour, Look look) const
{
    at += pressedShift(look);
    if (look == Look::Disabled) {
        // Dim and without shadow; an engraved copy would fill the one-pixel
        // gaps of the finer glyphs.
        glyph.draw(band, at, greyed(mix(colour, m_theme.face.bottom, 0.55), 0.8));
        return;
    }
    // The shadow goes one pixel below at 60% opacity and is drawn first so the glyph covers it.
    glyph.draw(band, at + QPoint(0, 1), m_theme.glyphShadow, 0.6);
    glyph.draw(band, at, look == Look::Pressed ? mix(colour, m_theme.face.top, 0.2) : colour);
}

void ControlArt::paintLamp(QImage& band, QPoint at, Look look, bool on) const
{
    at += pressedShift(look);
    // A rounded 4 by 4 lamp with a one-pixel highlight at (1,1).
    const PixelGlyph lamp({ ".##.", "####", "####", ".##." });
    const PixelGlyph core({ "....", ".#..", "....", "...." });
    if (look == Look::Disabled) {
        lamp.draw(band, at, greyed(on ? mix(m_theme.lit, m_theme.face.bottom, 0.5) : m_theme.lampOff, 0.8));
        return;
    }
    if (on) {
        const PixelGlyph halo({ ".####.", "######", "######", "######", "######", ".####." });
        // The 6 by 6 halo starts one pixel up and left, so it rims the lamp by one pixel on every
        // side.
        halo.draw(band, at - QPoint(1, 1), m_theme.lit, 0.35);
        lamp.draw(band, at, m_theme.lit);
        core.draw(band, at, Qt::white, 0.8);
    } else {
        lamp.draw(band, at, m_theme.lampOff);
        core.draw(band, at, m_theme.face.light, 0.35);
    }
}

QImage ControlArt::strip(const PixelShape& shape, const Face& face, const Content& content, int bands) const
{
    const QSize size = shape.size();
    // Bands are stacked vertically, and band b starts at row b times the shape's height.
    QImage picture(size.width(), size.height() * bands, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const Look looks[] = { Look::Normal, Look::Pressed, Look::Disabled };
    for (int b = 0; b < bands; ++b) {
        QImage band(size, QImage::Format_RGB32);
        band.fill(Qt::white);
        // The look cycles with b % 3, and on is set from band 3 onward. Six bands give normal,
        // pressed and disabled while off, then the same three while on.
        const Look look = looks[b % 3];
        const bool on = b >= 3;
        // Content is drawn after the face and may paint anywhere in the band; the copy below keeps
        // only the shape's pixels.
        paintFace(band, shape, face, look, on);
        content(band, look, on);
        // Content never spills past the shape: what the mask cuts stays white.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(
                    x, b * size.height() + y, shape.contains(x, y) ? band.pixel(x, y) : qRgb(255, 255, 255));
    }
    return picture;
}

QImage ControlArt::buttonStrip(const PixelShape& shape, const Content& content) const
{
    return strip(shape, m_theme.face, content, 3);
}

QImage ControlArt::switchStrip(const PixelShape& shape, const Content& content) const
{
    return strip(shape, m_theme.face, content, 6);
}

QImage ControlArt::stickStrip(const PixelShape& shape) const
{
    // A glossy bead catches a highlight at its top left; a matte cap carries
    // a lit dot in its centre.
    const PixelGlyph highlight({ "+#", "#+" });
    const PixelGlyph dot({ "+#+", "###", "+#+" });
    const PixelGlyph glow({ ".###.", "#####", "#####", "#####", ".###." });
    return strip(
        shape, m_theme.stick,
        [this, highlight, dot, glow](QImage& band, Look look, bool) {
            const QPoint shift = pressedShift(look);
            const double strength = look == Look::Disabled ? 0.3 : 1.0;
            if (m_theme.glossy) {
                // Glossy themes draw only the highlight, which is offset (3,3) from the band
                // corner.
                highlight.draw(band, QPoint(3, 3) + shift, Qt::white, 0.9 * strength);
                return;
            }
            // The 5 by 5 glow starts one pixel up and left of the 3 by 3 dot, so it rims the dot.
            const QPoint at = centred(QSize(dot.width(), dot.height()), band.size()) + shift;
            glow.draw(band, at - QPoint(1, 1), m_theme.mark, 0.25 * strength);
            dot.draw(band, at, look == Look::Disabled ? greyed(m_theme.mark, 0.9) : m_theme.mark, strength);
        },
        3);
}

ControlArt::Content ControlArt::glyph(const PixelGlyph& glyph, bool accent) const
{
    return [this, glyph, accent](QImage& band, Look look, bool) {
        // The glyph is copied into the callback, so the argument may go away. `this` is captured,
        // so the `ControlArt` may not.
        const QPoint at = centred(QSize(glyph.width(), glyph.height()), band.size());
        paintGlyph(band, glyph, at, accent ? m_theme.accent : m_theme.glyph, look);
    };
}

ControlArt::Content ControlArt::litGlyph(const PixelGlyph& glyph) const
{
    return [this, glyph](QImage& band, Look look, bool on) {
        const QPoint at = centred(QSize(glyph.width(), glyph.height()), band.size());
        if (on && look != Look::Disabled) {
            // While on and enabled, four copies shifted one pixel left, right, up and down at 30%
            // make a glow. They include the pressed shift, matching `paintGlyph`.
            for (const QPoint step : { QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1) })
                glyph.draw(band, at + pressedShift(look) + step, m_theme.lit, 0.3);
        }
        paintGlyph(band, glyph, at, on ? m_theme.lit : m_theme.glyph, look);
    };
}

ControlArt::Content ControlArt::iconLabel(const PixelGlyph& icon, const QString& text) const
{
    // The label is rendered once, when the callback is made, and reused for every band.
    const PixelGlyph letters = PixelFont::label().render(text);
    return [this, icon, letters](QImage& band, Look look, bool) {
        const int width = icon.width() + kIconGap + letters.width();
        const QPoint at = centred(QSize(width, letters.height()), band.size());
        // The icon is centred vertically against the letters. With 7-pixel letters and a 5-pixel
        // icon the offset is (7-5+1)/2 = 1.
        paintGlyph(band, icon, at + QPoint(0, (letters.height() - icon.height() + 1) / 2), m_theme.accent, look);
        paintGlyph(band, letters, at + QPoint(icon.width() + kIconGap, 0), m_theme.glyph, look);
    };
}

ControlArt::Content ControlArt::lampLabel(const QString& text) const
{
    const PixelGlyph letters = PixelFont::label().render(text);
    return [this, letters](QImage& band, Look look, bool on) {
        const int width = kLampSize + kIconGap + letters.width();
        const QPoint at = centred(QSize(width, letters.height()), band.size());
        // A 4-pixel lamp beside 7-pixel letters sits (7-4+1)/2 = 2 rows down.
        paintLamp(band, at + QPoint(0, (letters.height() - kLampSize + 1) / 2), look, on);
        paintGlyph(band, letters, at + QPoint(kLampSize + kIconGap, 0), on ? m_theme.lit : m_theme.glyph, look);
    };
}

QImage ControlArt::trackPicture(QSize band, bool vertical) const
{
    // Profile across the track, pixel by pixel from the upper (left) edge: the
    // floor, a soft shadow, the groove and its lit lower lip.
    const int across = vertical ? band.width() : band.height();
    const int along = vertical ? band.height() : band.width();
    // The groove profile is five pixels wide, starting two before the middle. Across 9 gives
    // pixels 2 to 6, centred on 4.
    const int grooveStart = across / 2 - 2;
    QImage picture(vertical ? QSize(band.width() * 2, band.height()) : QSize(band.width(), band.height() * 2),
        QImage::Format_RGB32);
    for (int b = 0; b < 2; ++b) {
        const bool enabled = b == 0;
        // The second band is disabled: each profile colour is pulled towards the list background
        // and greyed.
        const auto tone = [&](const QColor& c) { return enabled ? c : greyed(mix(c, m_theme.listBack, 0.3), 0.9); };
        const QColor profile[] = {
            tone(mix(m_theme.listBack, m_theme.grooveDark, 0.45)),
            tone(m_theme.grooveDark),
            tone(mix(m_theme.grooveDark, m_theme.grooveGlow, enabled ? 0.85 : 0.3)),
            tone(mix(m_theme.grooveDark, m_theme.grooveGlow, enabled ? 0.45 : 0.15)),
            tone(mix(m_theme.listBack, m_theme.grooveLight, 0.6)),
        };
        for (int a = 0; a < along; ++a) {
            // The groove stops two pixels short of each end; its last pixel
            // is a step darker so the ends read as rounded.
            const bool inside = a >= 2 && a < along - 2;
            // The end pixels darken only steps 1 to 3 and keep the outer floor and lip colours.
            const bool end = a == 2 || a == along - 3;
            for (int c = 0; c < across; ++c) {
                QColor colour = m_theme.listBack;
                const int step = c - grooveStart;
                if (inside && step >= 0 && step < 5)
                    colour = end && step > 0 && step < 4 ? mix(profile[step], m_theme.grooveDark, 0.5) : profile[step];
                // A vertical track places its second band to the right; a horizontal one places it
                // below.
                const int x = vertical ? c + b * band.width() : a;
                const int y = vertical ? a : c + b * band.height();
                picture.setPixelColor(x, y, colour);
            }
        }
    }
    return picture;
}

}  // namespace omx::skinart

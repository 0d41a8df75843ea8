#pragma once

#include "PixelGlyph.h"
#include "PixelShape.h"
#include "SkinTheme.h"

#include <QImage>

#include <functional>

namespace omx::skinart {

// The three looks of every band: normal, pressed (darker, lit from below,
// content one pixel down and right) and disabled (greyed, flat).
enum class Look { Normal, Pressed, Disabled };

// Paints the pictures of the skin's buttons, switches and sliders from the
// theme: a face cut by the control's shape, with content on it. Outside the
// shape the picture is white, the colour the masks cut away.
class ControlArt {
public:
    // Draws what a face carries, into a band of the control's size.
    using Content = std::function<void(QImage& band, Look look, bool on)>;

    explicit ControlArt(const SkinTheme& theme);

    // Three bands, top to bottom: normal, pressed, disabled.
    QImage buttonStrip(const PixelShape& shape, const Content& content) const;
    // Six bands: the three looks while off, then the three while on.
    QImage switchStrip(const PixelShape& shape, const Content& content) const;
    // Three bands of the slider's stick.
    QImage stickStrip(const PixelShape& shape) const;
    // A track of `band` size twice: enabled and disabled, one above the other
    // for a horizontal slider, side by side for a vertical one.
    QImage trackPicture(QSize band, bool vertical) const;

    // A glyph centred on the face; `accent` draws it in the accent colour.
    Content glyph(const PixelGlyph& glyph, bool accent = false) const;
    // An icon and a label in the label font, centred together.
    Content iconLabel(const PixelGlyph& icon, const QString& text) const;
    // A lamp and a label, both lit while the switch is on.
    Content lampLabel(const QString& text) const;
    // A glyph that glows in the lamp colour while the switch is on.
    Content litGlyph(const PixelGlyph& glyph) const;

private:
    void paintFace(QImage& band, const PixelShape& shape, const Face& face, Look look, bool on) const;
    // Draws a glyph with its drop shadow (or, disabled, engraved), shifted
    // for the pressed look.
    void paintGlyph(QImage& band, const PixelGlyph& glyph, QPoint at, const QColor& colour, Look look) const;
    void paintLamp(QImage& band, QPoint at, Look look, bool on) const;
    QImage strip(const PixelShape& shape, const Face& face, const Content& content, int bands) const;

    const SkinTheme& m_theme;
};

}  // namespace omx::skinart

#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QStringList>

#include <vector>

namespace omx::skinart {

// A small monochrome picture written as text rows, one character a pixel:
// '#' full, '+' half and '-' quarter coverage (hand-placed anti-aliasing on a
// slope), anything else empty. Hand-drawn glyphs stay crisp at 1:1, where
// vector shapes of 5 to 9 pixels turn to mush.
class PixelGlyph {
public:
    PixelGlyph() = default;
    explicit PixelGlyph(const QStringList& rows);

    int width() const { return m_width; }
    int height() const { return m_height; }
    double coverage(int x, int y) const;
    // The glyph mirrored left to right: "next" from "previous".
    PixelGlyph mirrored() const;

    // Blends the glyph onto the picture, its top-left pixel at `at`.
    void draw(QImage& picture, QPoint at, const QColor& colour, double opacity = 1.0) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<double> m_coverage;
};

}  // namespace omx::skinart

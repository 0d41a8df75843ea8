#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <vector>

namespace omx::skinart {

// A set of pixels on a canvas: the outline of a control, a well or a glyph.
// Shapes are decided per pixel centre, so a control's picture and its 1-bit
// mask are cut from the very same pixels and never disagree by a fringe.
class PixelShape {
public:
    PixelShape() = default;
    explicit PixelShape(QSize size);
    // Pixels whose centres lie in the rectangle with corners rounded by
    // `radius` (0 = square corners).
    static PixelShape roundedRect(QSize canvas, const QRectF& area, double radius);
    static PixelShape ellipse(QSize canvas, const QRectF& area);

    QSize size() const { return m_size; }
    bool contains(int x, int y) const;
    void set(int x, int y, bool on);

    // The pixels whose four neighbours are all inside (the shape shrunk by one).
    PixelShape eroded() const;

    // The mask as the controls read it: black where the shape is, white
    // (transparent) elsewhere, as a two-colour indexed picture.
    QImage mask() const;

private:
    QSize m_size;
    std::vector<bool> m_pixels;
};

}  // namespace omx::skinart

/*
 * Builds sets of pixels on a canvas by testing each pixel's centre against a rounded rectangle or
 * an ellipse, and stores them as one flag per pixel in a flat row-major vector. From such a set it
 * can make a shape shrunk by one pixel or a black-and-white indexed mask. Every read and write
 * goes through contains and set, which ignore coordinates off the canvas, so neighbour tests at
 * the border simply see "outside".
 */
#include "PixelShape.h"

#include <algorithm>
#include <cmath>

namespace omx::skinart {

// Every pixel starts outside, and the vector holds exactly width*height flags, row after row.
PixelShape::PixelShape(QSize size)
    : m_size(size)
    , m_pixels(static_cast<std::size_t>(size.width() * size.height()), false)
{
}

PixelShape PixelShape::roundedRect(QSize canvas, const QRectF& area, double radius)
{
    PixelShape shape(canvas);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            // Pixels whose centres fall outside the area stay off; centres on the edge itself
            // count as inside.
            if (px < area.left() || px > area.right() || py < area.top() || py > area.bottom())
                continue;
            // Distance from the corner circle's centre, measured only in the corners.
            const double dx = std::max({ area.left() + radius - px, px - (area.right() - radius), 0.0 });
            const double dy = std::max({ area.top() + radius - py, py - (area.bottom() - radius), 0.0 });
            // The 0.25 slack admits centres just past the arc. With radius 2 and the area at the
            // origin, pixel (0,0) has dx=dy=1.5, and 4.5 > 4.25 cuts it, while pixel (1,0) has
            // 0.25+2.25=2.5 and is kept. With radius 0, dx and dy are 0 throughout the area, so
            // every pixel in it is kept.
            shape.set(x, y, dx * dx + dy * dy <= radius * radius + 0.25);
        }
    }
    return shape;
}

PixelShape PixelShape::ellipse(QSize canvas, const QRectF& area)
{
    PixelShape shape(canvas);
    const QPointF centre = area.center();
    const double rx = area.width() / 2;
    const double ry = area.height() / 2;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Dividing by the radii maps the ellipse onto the unit circle. For a 16x16 area, pixel
            // (0,8) gives dx=-0.9375 and dy=0.0625, about 0.883, so it is inside.
            const double dx = (x + 0.5 - centre.x()) / rx;
            const double dy = (y + 0.5 - centre.y()) / ry;
            // A hair over 1 rounds the flats of small circles out, as pixel
            // artists draw them, instead of leaving single-pixel nubs.
            shape.set(x, y, dx * dx + dy * dy <= 1.08);
        }
    }
    return shape;
}

bool PixelShape::contains(int x, int y) const
{
    // Off-canvas reads report false, so eroded always drops pixels on the canvas edge.
    if (x < 0 || y < 0 || x >= m_size.width() || y >= m_size.height())
        return false;
    return m_pixels[static_cast<std::size_t>(y * m_size.width() + x)];
}

void PixelShape::set(int x, int y, bool on)
{
    // Writes that fall off the canvas are silently ignored.
    if (x >= 0 && y >= 0 && x < m_size.width() && y < m_size.height())
        m_pixels[static_cast<std::size_t>(y * m_size.width() + x)] = on;
}

PixelShape PixelShape::eroded() const
{
    PixelShape inner(m_size);
    for (int y = 0; y < m_size.height(); ++y)
        for (int x = 0; x < m_size.width(); ++x)
            inner.set(x, y,
                contains(x, y) && contains(x - 1, y) && contains(x + 1, y) && contains(x, y - 1) && contains(x, y + 1));
    return inner;
}

QImage PixelShape::mask() const
{
    QImage picture(m_size, QImage::Format_Indexed8);
    // Index 0 (black) marks shape pixels and index 1 (white) marks the rest.
    picture.setColorTable({ qRgb(0, 0, 0), qRgb(255, 255, 255) });
    for (int y = 0; y < m_size.height(); ++y)
        for (int x = 0; x < m_size.width(); ++x)
            picture.setPixel(x, y, contains(x, y) ? 0 : 1);
    return picture;
}

}  // namespace omx::skinart

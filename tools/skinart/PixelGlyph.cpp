/*
 * Stores a glyph as a row-major grid of coverage values parsed from text rows. `draw` blends a
 * colour onto each covered pixel by coverage times opacity, through `mix`. Reads outside the grid
 * return zero.
 */
#include "PixelGlyph.h"

#include "Colours.h"

#include <algorithm>

namespace omx::skinart {

PixelGlyph::PixelGlyph(const QStringList& rows)
    : m_height(static_cast<int>(rows.size()))
{
    // Width is the longest row's; shorter rows leave their missing cells at zero coverage.
    for (const QString& row : rows)
        m_width = std::max(m_width, static_cast<int>(row.size()));
    m_coverage.assign(static_cast<std::size_t>(m_width * m_height), 0.0);
    for (int y = 0; y < m_height; ++y) {
        const QString& row = rows[y];
        for (int x = 0; x < row.size(); ++x) {
            const QChar c = row[x];
            const double value = c == u'#' ? 1.0 : c == u'+' ? 0.5 : c == u'-' ? 0.25 : 0.0;
            m_coverage[static_cast<std::size_t>(y * m_width + x)] = value;
        }
    }
}

double PixelGlyph::coverage(int x, int y) const
{
    // Out-of-range reads return 0, so callers may probe past the edges.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0.0;
    return m_coverage[static_cast<std::size_t>(y * m_width + x)];
}

PixelGlyph PixelGlyph::mirrored() const
{
    PixelGlyph result = *this;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            result.m_coverage[static_cast<std::size_t>(y * m_width + x)] = coverage(m_width - 1 - x, y);
    return result;
}

void PixelGlyph::draw(QImage& picture, QPoint at, const QColor& colour, double opacity) const
{
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const int px = at.x() + x;
            const int py = at.y() + y;
            const double amount = coverage(x, y) * opacity;
            // Skips empty cells and pixels outside the picture, so a glyph may hang past the
            // band's edge.
            if (amount <= 0 || !picture.rect().contains(px, py))
                continue;
            // A '+' cell drawn at opacity 0.6 moves the pixel 30% of the way towards the colour.
            picture.setPixelColor(px, py, mix(picture.pixelColor(px, py), colour, amount));
        }
    }
}

}  // namespace omx::skinart

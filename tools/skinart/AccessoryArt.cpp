/*
 * Draws the skin's accessory pictures in code from the theme's colours. tipPill builds a rounded
 * pill with PixelShape, shades it by row and outlines it, and each of the three tooltip pieces
 * redraws the whole pill and copies its own slice. menuTile computes a seamless brightness field,
 * either brushed metal or silk as the theme's brushing chooses, and reduces it to twelve dithered
 * shades between two theme colours. icon paints a 16 × 16 picture from a grid of letters, each
 * letter a shade of one body colour or a theme colour. m_theme is a reference, so the theme must
 * outlive the AccessoryArt.
 */
#include "AccessoryArt.h"

#include "Colours.h"
#include "PixelShape.h"

#include <cmath>
#include <numbers>

namespace omx::skinart {

namespace {

// Each round end is 9 pixels and the middle slice 2, so the pill is 20 × 23 with a corner radius
// of kTipEnd - 1 = 8.
constexpr int kTipEnd = 9;
constexpr int kTipMiddle = 2;
constexpr int kTipHeight = 23;
constexpr int kTile = 100;
// Shades of the menu tile; 16 colours fit, and fewer, evenly dithered, look smoother.
constexpr int kTileLevels = 12;

// A 4 × 4 ordered dither, as thresholds in 0 … 1; 100 is a multiple of 4, so
// the dither repeats with the tile.
double bayer(int x, int y)
{
    static constexpr int matrix[4][4] = { { 0, 8, 2, 10 }, { 12, 4, 14, 6 }, { 3, 11, 1, 9 }, { 15, 7, 13, 5 } };
    // The 0.5 centres each threshold in its sixteenth: entry 0 gives 0.03125 and entry 15 gives
    // 0.96875, so no threshold is exactly 0 or 1.
    return (matrix[y % 4][x % 4] + 0.5) / 16.0;
}

double wave(double turns)
{
    // One turn is one full period: wave(0.25) is 1 and wave(1) is back at 0.
    return std::sin(2 * std::numbers::pi * turns);
}

unsigned hash(int value)
{
    // Scrambles an integer into a repeatable pseudo-random word, so a theme always yields the same
    // tile; menuTile reads separate bit ranges of it as independent choices.
    unsigned h = static_cast<unsigned>(value) * 2246822519u + 374761393u;
    h ^= h >> 13;
    h *= 3266489917u;
    return h ^ (h >> 16);
}

}  // namespace

AccessoryArt::AccessoryArt(const SkinTheme& theme)
    : m_theme(theme)
{
}

QImage AccessoryArt::tipPill() const
{
    const QSize size(2 * kTipEnd + kTipMiddle, kTipHeight);
    const PixelShape pill = PixelShape::roundedRect(size, QRectF(0, 0, size.width(), size.height()), kTipEnd - 1);
    // Pixels inside pill but outside inner become the one-pixel outline below.
    const PixelShape inner = pill.eroded();
    QImage picture(size, QImage::Format_RGB32);
    // The format has no alpha, so corners outside the pill keep this background colour.
    picture.fill(m_theme.tipBack);
    for (int y = 0; y < size.height(); ++y) {
        // Runs from 0 on the top row to 1 on the bottom one, dividing by 22 for the 23 rows.
        const double t = static_cast<double>(y) / (size.height() - 1);
        // A sheen over the upper third, then the body deepening downwards.
        const QColor body = t < 0.35 ? mix(mix(m_theme.tipTop, Qt::white, 0.12), m_theme.tipTop, t / 0.35)
                                     : mix(m_theme.tipTop, m_theme.tipBottom, (t - 0.35) / 0.65);
        for (int x = 0; x < size.width(); ++x) {
            if (!pill.contains(x, y))
                continue;
            QColor colour = body;
            // Pixels of inner whose row above lies outside it form the inner top edge, drawn as a
            // softer line under the outline.
            if (!inner.contains(x, y))
                colour = m_theme.tipOutline;
            else if (!inner.contains(x, y - 1))
                colour = mix(body, m_theme.tipOutline, 0.45);
            picture.setPixelColor(x, y, colour);
        }
    }
    return picture;
}

QImage AccessoryArt::tipLeft() const
{
    // Left end is columns 0 to 8, the middle 9 and 10, the right end 11 to 19.
    return tipPill().copy(0, 0, kTipEnd, kTipHeight);
}

QImage AccessoryArt::tipMiddle() const
{
    return tipPill().copy(kTipEnd, 0, kTipMiddle, kTipHeight);
}

QImage AccessoryArt::tipRight() const
{
    return tipPill().copy(kTipEnd + kTipMiddle, 0, kTipEnd, kTipHeight);
}

QImage AccessoryArt::menuTile() const
{
    QImage picture(kTile, kTile, QImage::Format_RGB32);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            // Every term has a whole number of periods across the tile, so
            // the right edge meets the left one and the bottom the top.
            double v;
            if (m_theme.brushing > 0) {
                // Brushed metal: rows of slightly different brightness, each
                // with a slow sway along its length.
                const unsigned row = hash(y);
                // The row's low bits give 1, 2 or 3 whole sway periods across the tile, bits 8 and
                // up its phase, and bits 16 and up its base brightness, which lies from 0.35 to
                // 0.65 before the ±0.12 sway.
                const double sway = wave((1 + row % 3) * x / double(kTile) + (row >> 8) % 100 / 100.0);
                v = 0.5 + 0.3 * ((row >> 16) % 100 / 100.0 - 0.5) + 0.12 * sway;
            } else {
                // Diagonal silk: fine ribs whose strength swells and fades
                // along the other diagonal.
                const double ribs = wave((x + y) / 12.5);
                const double swell = 0.55 + 0.45 * wave((x - y) / 100.0);
                v = 0.5 + 0.3 * ribs * swell + 0.1 * wave(2 * y / 100.0);
            }
            // Adding the threshold before truncating splits in-between values: v = 0.5 gives 5.5
            // plus the threshold, so the half of the 4 × 4 cells with thresholds under 0.5 get
            // level 5 and the rest level 6.
            const int level = std::clamp(static_cast<int>(v * (kTileLevels - 1) + bayer(x, y)), 0, kTileLevels - 1);
            // Level 0 is tileDark and level 11 tileLight.
            picture.setPixelColor(x, y, mix(m_theme.tileDark, m_theme.tileLight, level / double(kTileLevels - 1)));
        }
    }
    return picture;
}

QImage AccessoryArt::icon(const QStringList& rows, const QColor& body) const
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(m_theme.listBack);
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows[y].size(); ++x) {
            QColor colour;
            // o is a dark outline, h a highlight, b the body, s its shade, p and f the paper and
            // its darker fold, a the lit colour and n the mark colour.
            switch (rows[y][x].toLatin1()) {
            case 'o':
                colour = mix(body, Qt::black, 0.72);
                break;
            case 'h':
                colour = mix(body, Qt::white, 0.5);
                break;
            case 'b':
                colour = body;
                break;
            case 's':
                colour = mix(body, Qt::black, 0.3);
                break;
            case 'p':
                colour = m_theme.paper;
                break;
            case 'f':
                colour = mix(m_theme.paper, Qt::black, 0.25);
                break;
            case 'a':
                colour = m_theme.lit;
                break;
            case 'n':
                colour = m_theme.mark;
                break;
            default:
                // Any other letter, such as '.', leaves the list background showing.
                continue;
            }
            picture.setPixelColor(x, y, colour);
        }
    }
    return picture;
}

QImage AccessoryArt::drive() const
{
    // Two stacked bays, with two lit pixels in the lower one.
    return icon(
        {
            "................",
            "................",
            "................",
            "..oooooooooooo..",
            ".ohhhhhhhhhhhhho",
            ".ohbbbbbbbbbbbso",
            ".ohbbbbbbbbbbbso",
            ".oooooooooooooo.",
            ".ohhhhhhhhhhhhso",
            ".ohbbbbbbbbbaaso",
            ".ohbbbbbbbbbbbso",
            ".osssssssssssso.",
            "..oooooooooooo..",
            "................",
            "................",
            "................",
        },
        m_theme.drive);
}

QImage AccessoryArt::folder() const
{
    // A tab at the upper left above the folder's body.
    return icon(
        {
            "................",
            "................",
            ".ooooo..........",
            "ohhhhho.........",
            "ohbbbbhoooooooo.",
            "ohbbbbbbbbbbbbso",
            "ohoooooooooooooo",
            "ohhhhhhhhhhhhhso",
            "ohbbbbbbbbbbbbso",
            "ohbbbbbbbbbbbbso",
            "ohbbbbbbbbbbbbso",
            "ohbbbbbbbbbbbbso",
            "osssssssssssssso",
            ".oooooooooooooo.",
            "................",
            "................",
        },
        m_theme.folder);
}

QImage AccessoryArt::file() const
{
    // A page with a folded corner at the upper right and a small figure in the mark colour; the
    // body is the paper, so its outline and shades derive from it.
    return icon(
        {
            "..ooooooooo.....",
            "..opppppppofo...",
            "..opppppppoffo..",
            "..opppppppoooo..",
            "..oppppppppppo..",
            "..opppppnnnppo..",
            "..opppppnpnppo..",
            "..opppppnppppo..",
            "..opppppnppppo..",
            "..oppppnnppppo..",
            "..opppnnnppppo..",
            "..oppppnpppppo..",
            "..oppppppppppo..",
            "..offfffffffo...",
            "..oooooooooooo..",
            "................",
        },
        m_theme.paper);
}

}  // namespace omx::skinart

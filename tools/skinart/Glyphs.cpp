/*
 * Hand-drawn glyphs for the skin's controls, each built from text rows as a `PixelGlyph`. Each
 * group shares a height so its members line up on the faces where `ControlArt` centres them: the
 * title glyphs fit within six rows, and the transport glyphs are nine rows, except stop, which has
 * seven.
 */
#include "Glyphs.h"

namespace omx::skinart::glyphs {

PixelGlyph close()
{
    return PixelGlyph({
        "##..##",
        "+####+",
        ".+##+.",
        ".+##+.",
        "+####+",
        "##..##",
    });
}

PixelGlyph minimise()
{
    // The four blank rows keep this glyph 6 by 6 like `close`, so centring puts the bar at the
    // bottom of the same box.
    return PixelGlyph({
        "......",
        "......",
        "......",
        "......",
        "######",
        "######",
    });
}

PixelGlyph menu()
{
    return PixelGlyph({
        "########",
        "........",
        "########",
        "........",
        "########",
    });
}

PixelGlyph pin()
{
    // A push pin seen from the side, point down: round head, collar, needle.
    return PixelGlyph({
        "..###..",
        ".#####.",
        ".#####.",
        "..###..",
        ".#####.",
        "...#...",
        "...#...",
    });
}

PixelGlyph previous()
{
    // '+' and '-' cells give half and quarter coverage along the arrow's slope, softening its
    // diagonal edges.
    return PixelGlyph({
        "##....-#",
        "##...+##",
        "##..+###",
        "##.#####",
        "##+#####",
        "##.#####",
        "##..+###",
        "##...+##",
        "##....-#",
    });
}

PixelGlyph play()
{
    return PixelGlyph({
        "#-....",
        "##+...",
        "####-.",
        "#####+",
        "######",
        "#####+",
        "####-.",
        "##+...",
        "#-....",
    });
}

PixelGlyph pause()
{
    return PixelGlyph({
        "###.###",
        "###.###",
        "###.###",
        "###.###",
        "###.###",
        "###.###",
        "###.###",
        "###.###",
        "###.###",
    });
}

PixelGlyph stop()
{
    return PixelGlyph({
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
    });
}

PixelGlyph next()
{
    // Built from `previous`, so any change to `previous` carries over to it mirrored.
    return previous().mirrored();
}

PixelGlyph plus()
{
    return PixelGlyph({
        "..#..",
        "..#..",
        "#####",
        "..#..",
        "..#..",
    });
}

PixelGlyph minus()
{
    // The blank rows keep it 5 by 5 like `plus`, so centring puts both bars on the same row.
    return PixelGlyph({
        ".....",
        ".....",
        "#####",
        ".....",
        ".....",
    });
}

PixelGlyph ellipsis()
{
    // Only two rows tall, so beside label letters it is centred lower than the 5 to 7 row icons.
    return PixelGlyph({
        "##.##.##",
        "##.##.##",
    });
}

PixelGlyph list()
{
    return PixelGlyph({
        "#.#####",
        ".......",
        "#.#####",
        ".......",
        "#.#####",
        ".......",
        "#.#####",
    });
}

PixelGlyph reset()
{
    // A circular arrow turning anticlockwise, its head at the top left.
    return PixelGlyph({
        ".#.###.",
        "##+...#",
        "###...#",
        "......#",
        "#.....#",
        "+#...#+",
        ".+###+.",
    });
}

}  // namespace omx::skinart::glyphs

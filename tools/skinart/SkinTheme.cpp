/*
 * Supplies the hand-chosen look of each skin that has artwork. forSkin maps a skin number to a
 * builder, and the builder fills a SkinTheme with fixed colours, radii and flags. Only the list
 * background is read from the table, from the skin's record at its base id. Skins other than 1 and
 * 2 get no theme, and the tool's commands report that as a failure.
 */
#include "SkinTheme.h"

#include "skin/SkinRecord.h"

namespace omx::skinart {

namespace {

// Skin 1: a chassis of deep royal blue, glossy rounded buttons with lavender
// glyphs, cyan lamps.
SkinTheme funkyBlue(const SkinTable& table, int base)
{
    // Starts from the struct's defaults, so brushing stays 0 and screws stays false. This chassis
    // is a smooth gradient with bare corners.
    SkinTheme t;
    t.frameOutline = QColor(12, 16, 48);
    t.frameLight = QColor(150, 166, 245);
    t.frameShade = QColor(26, 32, 86);
    t.titleTop = QColor(96, 114, 218);
    t.titleBottom = QColor(62, 76, 170);
    t.bodyTop = QColor(66, 80, 172);
    t.bodyBottom = QColor(38, 46, 118);
    // Read from the table rather than fixed, so the recess floors painted with it match the list
    // the player draws on top.
    t.listBack = table.colour(base + SkinRecord::ListBackColour);
    t.wellShadow = QColor(18, 22, 58);
    t.wellLight = QColor(128, 146, 232);
    t.lettering = QColor(196, 204, 255);
    t.letteringShadow = QColor(24, 30, 84);

    // Face order is outline, light, shade, top, bottom: a near-black rim, a pale lit edge and a
    // blue body gradient.
    t.face = { QColor(14, 18, 56), QColor(178, 192, 255), QColor(40, 50, 132), QColor(112, 132, 236),
        QColor(50, 60, 158) };
    t.glossy = true;
    t.buttonRadius = 4;
    t.titleRadius = 6;
    // Round transport also turns the transport recess into a capsule, because WindowArt then uses
    // half the tray's height as its corner radius.
    t.roundTransport = true;
    t.glyph = QColor(236, 240, 255);
    t.glyphShadow = QColor(16, 20, 64);
    t.accent = QColor(255, 255, 255);
    t.lit = QColor(140, 250, 255);
    t.litFace = QColor(70, 160, 255);
    t.lampOff = QColor(28, 36, 96);

    t.grooveDark = QColor(16, 20, 50);
    t.grooveLight = QColor(128, 140, 210);
    t.grooveGlow = QColor(120, 150, 255);
    t.stick = { QColor(16, 20, 60), QColor(250, 250, 255), QColor(96, 106, 190), QColor(226, 230, 255),
        QColor(128, 140, 226) };
    t.mark = QColor(60, 72, 170);

    t.tipBack = QColor(0, 0, 64);
    t.tipOutline = QColor(130, 140, 245);
    t.tipTop = QColor(44, 54, 150);
    t.tipBottom = QColor(14, 18, 84);
    t.tileDark = QColor(34, 48, 158);
    t.tileLight = QColor(48, 64, 180);
    t.folder = QColor(250, 206, 96);
    t.drive = QColor(176, 186, 214);
    t.paper = QColor(236, 240, 255);
    return t;
}

// Skin 2: brushed graphite, square-shouldered matte buttons, amber lamps and
// accents as on old studio gear.
SkinTheme graphiteAmber(const SkinTable& table, int base)
{
    SkinTheme t;
    t.frameOutline = QColor(6, 6, 8);
    t.frameLight = QColor(108, 110, 118);
    t.frameShade = QColor(18, 18, 21);
    t.titleTop = QColor(72, 74, 81);
    t.titleBottom = QColor(50, 52, 58);
    t.bodyTop = QColor(56, 58, 64);
    t.bodyBottom = QColor(34, 35, 39);
    // rowLift with range 2 gives each chassis row a hashed shift of -2 to 2 levels, which reads as
    // horizontal brush lines.
    t.brushing = 2;
    // Turns on WindowArt's four corner screws, which are painted from frameOutline, titleTop,
    // titleBottom and frameLight.
    t.screws = true;
    t.listBack = table.colour(base + SkinRecord::ListBackColour);
    t.wellShadow = QColor(8, 8, 10);
    t.wellLight = QColor(92, 94, 102);
    t.lettering = QColor(232, 160, 48);
    t.letteringShadow = QColor(12, 12, 14);

    t.face = { QColor(8, 8, 10), QColor(124, 126, 136), QColor(34, 35, 40), QColor(86, 88, 96), QColor(52, 54, 60) };
    // Matte buttons with 2-pixel radii on both sizes. Because roundTransport is false, the
    // transport tray gets a fixed 5-pixel radius.
    t.glossy = false;
    t.buttonRadius = 2;
    t.titleRadius = 2;
    t.roundTransport = false;
    t.glyph = QColor(226, 220, 206);
    t.glyphShadow = QColor(10, 10, 12);
    t.accent = QColor(255, 176, 56);
    t.lit = QColor(255, 182, 60);
    t.litFace = QColor(120, 84, 40);
    t.lampOff = QColor(60, 44, 28);

    t.grooveDark = QColor(6, 6, 8);
    t.grooveLight = QColor(78, 80, 88);
    t.grooveGlow = QColor(220, 140, 40);
    t.stick = { QColor(6, 6, 8), QColor(150, 152, 160), QColor(40, 41, 46), QColor(112, 114, 122), QColor(60, 62, 68) };
    // The stick's dot reuses the amber accent here, where skin 1 gives it a mid blue.
    t.mark = QColor(255, 176, 56);

    t.tipBack = QColor(12, 12, 14);
    t.tipOutline = QColor(200, 132, 40);
    t.tipTop = QColor(62, 64, 70);
    t.tipBottom = QColor(30, 31, 35);
    t.tileDark = QColor(36, 37, 41);
    t.tileLight = QColor(50, 51, 57);
    t.folder = QColor(232, 164, 56);
    t.drive = QColor(150, 152, 160);
    t.paper = QColor(214, 210, 200);
    return t;
}

}  // namespace

std::optional<SkinTheme> SkinTheme::forSkin(const SkinTable& table, int skin)
{
    // Read before the switch so that both builders receive it. For a skin without a case the value
    // goes unused.
    const int base = table.baseId(skin);
    switch (skin) {
    case 1:
        return funkyBlue(table, base);
    case 2:
        return graphiteAmber(table, base);
    default:
        // Any other number, including 0 and negatives, gives no theme rather than a fallback look.
        return std::nullopt;
    }
}

}  // namespace omx::skinart

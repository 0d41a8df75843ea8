#pragma once

#include "SkinTable.h"

#include <QColor>

#include <optional>

namespace omx::skinart {

// The colours of a raised surface: rim, lit and shaded inner edges, and a
// vertical body gradient.
struct Face {
    QColor outline;
    QColor light;
    QColor shade;
    QColor top;
    QColor bottom;
};

// The art direction of one skin: what the table does not say about its look.
// Colours the table does fix (list, text boxes, tooltip text) are read from it
// so that the pictures sit seamlessly around those controls.
struct SkinTheme {
    // Window chassis.
    QColor frameOutline;
    QColor frameLight;
    QColor frameShade;
    QColor titleTop;
    QColor titleBottom;
    QColor bodyTop;
    QColor bodyBottom;
    // Brushed metal: each row of the chassis is lifted or lowered by up to
    // this many levels, the same for the whole row so rows still compress.
    int brushing = 0;
    // Screw heads in the window's four corners.
    bool screws = false;
    // The list's background, from the table: also the floor of every recess
    // and the ground of the tracks and item images, so that lists, text
    // boxes, tracks and recesses meet without a seam.
    QColor listBack;
    QColor wellShadow;
    QColor wellLight;
    QColor lettering;
    QColor letteringShadow;

    // Buttons and switches.
    Face face;
    bool glossy = false;
    // Corner radii of the 17-pixel buttons and of the title row's 12-pixel
    // ones; transport buttons and the stick are round when `roundTransport`
    // is set, else rounded squares.
    double buttonRadius = 2;
    double titleRadius = 2;
    bool roundTransport = false;
    QColor glyph;
    QColor glyphShadow;
    QColor accent;  // the play glyph and other highlights
    QColor lit;  // a switch that is on: its lamp and label
    QColor litFace;  // the face of a switch that is on shifts towards this
    QColor lampOff;

    // Slider tracks and the stick.
    QColor grooveDark;
    QColor grooveLight;
    QColor grooveGlow;
    Face stick;
    QColor mark;  // the stick's dot and the note on the file image

    // Tooltip ends, menu tile and the file browser's images.
    QColor tipBack;  // the tooltip window's own background, seen in its corners
    QColor tipOutline;
    QColor tipTop;
    QColor tipBottom;
    QColor tileDark;
    QColor tileLight;
    QColor folder;
    QColor drive;
    QColor paper;

    // The theme of skin `skin` of the table, or nothing for a skin without
    // artwork of its own.
    static std::optional<SkinTheme> forSkin(const SkinTable& table, int skin);
};

}  // namespace omx::skinart

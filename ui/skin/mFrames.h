#pragma once

#include "skin/SkinTable.h"

#include <QString>

namespace omx {

class Commands;
struct MainControls;
enum class Frame;

// The six frames laid over the playlist's area, and the one way to open or
// close one of them.
namespace mFrames {

// Gives every frame the playlist's rectangle and colours, and the lyrics
// frame its scroll bar.
void LayoutFrames(MainControls& form, int B, const SkinTable& table);
// Arranges the controls inside one frame, once they are made: the lyrics
// box takes the playlist's size, font and colours (the lyrics frame then
// fits its words to them), the texts the playlist's text colour.
void LayoutFrameControls(MainControls& form, Frame frame, int B, const SkinTable& table);
// Opens or closes a frame, making its controls when it first opens; the
// playlist shows exactly while no frame is being opened, and the frame's
// command is checked while it shows.
void ShowFrame(MainControls& form, Commands& commands, Frame frame, bool visible);

// The file-types frame's text for the audio cell's answer, "*.MP3;*.OGG;...":
// a heading and a closing line when there are at least three patterns, six
// patterns to a line, each followed by its separator.
QString fileTypesText(const QString& answer);

}  // namespace mFrames

}  // namespace omx

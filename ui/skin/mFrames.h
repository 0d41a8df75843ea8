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

// Gives every frame the playlist's rectangle and colours and arranges the
// controls inside the frames; the last step of applying a skin.
void LayoutFrames(MainControls& form, int B, const SkinTable& table);
// Opens or closes a frame; the playlist shows exactly while no frame
// is being opened, and the frame's command is checked while it shows.
void ShowFrame(MainControls& form, Commands& commands, Frame frame, bool visible);
// Gives the lyrics box, once it is made, the playlist's size, font and
// colours; the lyrics frame then fits its words to them.
void PlaceLyricsBox(MainControls& form);

// The file-types frame's text for the audio cell's answer, "*.MP3;*.OGG;...":
// a heading and a closing line when there are at least three patterns, six
// patterns to a line, each followed by its separator.
QString fileTypesText(const QString& answer);

}  // namespace mFrames

}  // namespace omx

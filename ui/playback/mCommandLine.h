#pragma once

#include <string>

namespace omx {

class OmList;
class PlayerState;

namespace mCommandLine {

// Turns a command line into playlist entries and playback. The text is one
// path, a file, a folder or a stream address (http, https or ftp, as the
// "Add streams" box takes them), optionally quoted, optionally after "/ADD "
// to append without playing. An empty text at start-up, or one with the
// switch, loads the stored playlist first. Without the switch the path's
// files replace the playlist, but only when there are any: a path that adds
// nothing leaves the playlist as it was (at start-up, the stored one, not
// playing). Each change is one step of the playlist's history.
void HandleCommandLine(OmList& playlist, const PlayerState& state, const std::string& text, bool atStartup);

// Writes the playlist to the stored playlist file, at unloading. While the
// window is loaded, changes are saved shortly after they happen as well.
void SavePlaylist(OmList& playlist);

}  // namespace mCommandLine

}  // namespace omx

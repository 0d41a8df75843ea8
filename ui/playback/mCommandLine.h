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
// switch, loads the stored playlist first. Without the switch a later start
// replaces the playlist, but only once its path turned out to exist.
void HandleCommandLine(OmList& playlist, const PlayerState& state, const std::string& text, bool atStartup);

// Writes the playlist to the stored playlist file, at unloading. While the
// window is loaded, changes are saved shortly after they happen as well.
void SavePlaylist(OmList& playlist);

}  // namespace mCommandLine

}  // namespace omx

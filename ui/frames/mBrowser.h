#pragma once

#include <string>

namespace omx {

struct MainControls;
class OmList;

// The file browser frame: its list shows the mounted volumes or one folder's
// subfolders and playable files, and adds what the user picks to the
// playlist.
namespace mBrowser {

// Empty path: the volumes, "[<mount root> <label>]". Otherwise "[.]" (back to
// the volumes), "[..]" (except in "/"), "[<folder>]"s and playable files,
// hidden ones left out. A path that names no readable folder leaves the list
// and "LastDir" as they were.
void ListFolder(MainControls& form, OmList& list, std::string path);

// Where the browser opens and what F5 lists again: the folder of the last
// listing, "" for the volumes. A folder gone since (a stick unplugged) gives
// its nearest parent that can be listed; nothing listed yet (the first
// start), or a stored text that is no path, gives the user's music folder,
// or the home folder when there is none.
std::string LastDir();

// Wires the browser list's keys, double click and context menu.
void ConnectBrowser(MainControls& form);

}  // namespace mBrowser

}  // namespace omx

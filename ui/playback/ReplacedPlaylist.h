#pragma once

#include "ListEdit.h"

namespace omx::ReplacedPlaylist {

// A start with a path replaces the stored playlist without reading it, so
// the player comes up at once. The stored file is moved aside before the
// saver writes the new list over it, and stays there until the next start
// that replaces the list; when there is no stored file, an older one set
// aside is removed. Returns what reads the set-aside list, for the undo of
// the replacement: its items and current index, none when it is gone or
// unreadable.
ListEdit::Loader setAside();

}  // namespace omx::ReplacedPlaylist

#pragma once

#include <QString>

#include <functional>
#include <string>

namespace omx {

class OmList;

// Adding files to the playlist: each file the audio cell can play goes to the
// end, under the title the tag cell gives it.
namespace mPlaylistAdding {

void AddFileToList(OmList& playlist, const std::string& filename, const std::string& path);
// Every file of the folder (and, recursively, of its sub-folders); each
// folder entered is shown through `showFolder` when one is given.
void SearchFiles(OmList& playlist, const std::string& folder, bool recursive,
    const std::function<void(const QString&)>& showFolder = {});

}  // namespace mPlaylistAdding

}  // namespace omx

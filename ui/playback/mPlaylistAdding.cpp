/*
 * Adds the files the audio cell can play to the end of a playlist. It asks the Brain whether each
 * path plays and what title it carries. SearchFiles walks a folder with FolderWalk and passes each
 * file step to AddFileToList; any other step before Done goes to showFolder when one is given.
 */
#include "playback/mPlaylistAdding.h"

#include "Impulses.h"
#include "OmList.h"
#include "common/mVisualizer.h"
#include "playback/FolderWalk.h"

namespace omx::mPlaylistAdding {

void AddFileToList(OmList& playlist, const std::string& filename, const std::string& path)
{
    // playable starts false, so a path stays out of the list unless the impulse answers true.
    Variant playable = false;
    Variant unused = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_IS_PLAYABLE, path, playable, unused);
    if (!playable.toBoolOr(false))
        return;
    // The title starts as the file name, and that name is used whenever no readable title comes
    // back.
    Variant title = filename;
    Variant none = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_GET_TITLE, path, title, none);
    playlist.items().AddItem(title.toTextOr(filename), path, -1);
}

void SearchFiles(
    OmList& playlist, const std::string& folder, bool recursive, const std::function<void(const QString&)>& showFolder)
{
    FolderWalk walk(folder, recursive);
    for (FolderWalk::Step step = walk.next(); step.kind != FolderWalk::Step::Done; step = walk.next()) {
        if (step.kind == FolderWalk::Step::File)
            AddFileToList(playlist, step.name, step.path);
        else if (showFolder)
            showFolder(QString::fromStdString(step.path));
    }
}

}  // namespace omx::mPlaylistAdding

#include "playback/mCommandLine.h"

#include "OmList.h"
#include "common/UiLog.h"
#include "common/mGeneral.h"
#include "model/PlayerState.h"
#include "playback/ReplacedPlaylist.h"
#include "playback/ResumePoint.h"
#include "playback/StoredPlaylist.h"
#include "playback/StreamAddress.h"
#include "playback/mPlayback.h"
#include "playback/mPlaylistAdding.h"

#include <QPointer>
#include <QString>

namespace omx::mCommandLine {

namespace {

QPointer<StoredPlaylist> g_stored;

// The stored playlist of the loaded main window's playlist.
StoredPlaylist& storedPlaylist(OmList& list)
{
    if (g_stored.isNull() || g_stored->parent() != &list)
        g_stored = new StoredPlaylist(list);
    return *g_stored;
}

// The stored list is where the playlist's history begins: loading it is no
// change to undo.
void loadStoredPlaylist(OmList& list)
{
    storedPlaylist(list).load();
    list.history().forget();
}

void startFirstItem(OmList& list, const PlayerState& state, bool mayDrawAtRandom)
{
    if (list.items().ListCount() < 1)
        return;
    list.items().ListCurrent(0);
    list.items().ListIndex(0);
    if (mayDrawAtRandom && state.isOn(PlaybackSwitch::Random))
        mPlayback::PlayNext();
    else
        mPlayback::PlayCurrent();
}

enum class PathKind { Missing, Folder, File, Stream };

// A stream address goes in as the "Add streams" box takes it; one it
// refuses adds nothing and says why in the log.
bool appendStream(OmList& list, const QString& text)
{
    const StreamAddress stream = checkStreamAddress(text);
    if (!stream.refusal.isEmpty()) {
        qCWarning(uiLog).noquote() << "The command line's" << text << "is not added:" << stream.refusal;
        return false;
    }
    const std::string address = stream.address.toStdString();
    list.items().AddItem(address, address, -1);
    return true;
}

// Appends the folder's own files, the file or the stream to the playlist.
PathKind appendPath(OmList& list, std::string path)
{
    if (path.starts_with('"'))
        path.erase(0, 1);
    if (path.ends_with('"'))
        path.pop_back();
    if (const QString text = QString::fromStdString(path).trimmed(); looksLikeAddress(text))
        return appendStream(list, text) ? PathKind::Stream : PathKind::Missing;
    const std::string folder = path.ends_with('/') ? path : path + '/';
    if (!path.empty() && mGeneral::PathExists(folder)) {
        mPlaylistAdding::SearchFiles(list, folder, false);
        return PathKind::Folder;
    }
    if (mGeneral::FileExists(path)) {
        mPlaylistAdding::AddFileToList(list, path, path);
        return PathKind::File;
    }
    return PathKind::Missing;
}

// The path's files take the place of the playlist and the first of them
// plays, as one step of the playlist's history; false, and the playlist as
// it was, when the path adds nothing. The files are appended first and the
// old items removed after, so that a path that adds nothing costs nothing.
bool replaceWithPath(OmList& list, const PlayerState& state, const std::string& path, bool atStartup)
{
    ListItems& items = list.items();
    ListHistory::Step step(list.history());
    const std::int32_t before = items.ListCount();
    const PathKind kind = appendPath(list, path);
    if (items.ListCount() == before)
        return false;
    // At start-up the stored list was not read, for speed: it stands aside,
    // read only if the replacement is undone.
    if (atStartup)
        list.history().replacedUnloaded(ReplacedPlaylist::setAside());
    else
        items.removeItemsWhere([before](std::int32_t i) { return i < before; });
    startFirstItem(list, state, kind == PathKind::Folder);
    return true;
}

}  // namespace

void HandleCommandLine(OmList& list, const PlayerState& state, const std::string& text, bool atStartup)
{
    const QString trimmed = QString::fromStdString(text).trimmed();
    list.RedrawFlag(false);
    if (trimmed.isEmpty()) {
        if (atStartup) {
            loadStoredPlaylist(list);
            if (state.isOn(PlaybackSwitch::PlayAtStartup) && !ResumePoint::resume(list)) {
                if (state.isOn(PlaybackSwitch::Random))
                    mPlayback::PlayNext();
                else
                    mPlayback::PlayCurrent();
            }
        }
    } else if (trimmed.startsWith(QStringLiteral("/ADD"), Qt::CaseInsensitive)) {
        if (atStartup)
            loadStoredPlaylist(list);
        ListHistory::Step step(list.history());
        appendPath(list, trimmed.mid(5).toStdString());
    } else if (!replaceWithPath(list, state, trimmed.toStdString(), atStartup) && atStartup) {
        // Nothing to show instead: the stored list, not playing.
        loadStoredPlaylist(list);
    }
    list.RedrawFlag(true);
    if (atStartup)
        storedPlaylist(list).watch();
}

void SavePlaylist(OmList& list)
{
    storedPlaylist(list).saveAndStop();
}

}  // namespace omx::mCommandLine

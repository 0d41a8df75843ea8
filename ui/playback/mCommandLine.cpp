#include "playback/mCommandLine.h"

#include "OmList.h"
#include "common/UiLog.h"
#include "common/mGeneral.h"
#include "model/PlayerState.h"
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

void loadStoredPlaylist(OmList& list)
{
    storedPlaylist(list).load();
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

// A stream address goes in as the "Add streams" box takes it; one it
// refuses leaves the playlist as it was and says why in the log.
void addStream(OmList& list, const PlayerState& state, const std::string& path, bool adding)
{
    const StreamAddress stream = checkStreamAddress(QString::fromStdString(path));
    if (!stream.refusal.isEmpty()) {
        qCWarning(uiLog).noquote() << "The command line's" << QString::fromStdString(path)
                                   << "is not added:" << stream.refusal;
        return;
    }
    if (!adding)
        list.items().Clear();
    const std::string address = stream.address.toStdString();
    list.items().AddItem(address, address, -1);
    if (!adding)
        startFirstItem(list, state, false);
}

void addPath(OmList& list, const PlayerState& state, std::string path, bool adding)
{
    if (path.starts_with('"'))
        path.erase(0, 1);
    if (path.ends_with('"'))
        path.pop_back();
    if (looksLikeAddress(QString::fromStdString(path).trimmed())) {
        addStream(list, state, path, adding);
        return;
    }
    const std::string folder = path.ends_with('/') ? path : path + '/';
    if (!path.empty() && mGeneral::PathExists(folder)) {
        if (!adding)
            list.items().Clear();
        mPlaylistAdding::SearchFiles(list, folder, false);
        if (!adding)
            startFirstItem(list, state, true);
    } else if (mGeneral::FileExists(path)) {
        if (!adding)
            list.items().Clear();
        mPlaylistAdding::AddFileToList(list, path, path);
        if (!adding)
            startFirstItem(list, state, false);
    }
}

}  // namespace

void HandleCommandLine(OmList& list, const PlayerState& state, const std::string& text, bool atStartup)
{
    const QString trimmed = QString::fromStdString(text).trimmed();
    list.RedrawFlag(false);
    if (trimmed.isEmpty()) {
        if (atStartup) {
            loadStoredPlaylist(list);
            if (state.isOn(PlaybackSwitch::PlayAtStartup)) {
                if (state.isOn(PlaybackSwitch::Random))
                    mPlayback::PlayNext();
                else
                    mPlayback::PlayCurrent();
            }
        }
    } else if (trimmed.startsWith(QStringLiteral("/ADD"), Qt::CaseInsensitive)) {
        if (atStartup)
            loadStoredPlaylist(list);
        addPath(list, state, trimmed.mid(5).toStdString(), true);
    } else {
        addPath(list, state, trimmed.toStdString(), false);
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

#include "playback/mCommandLine.h"

#include "OmList.h"
#include "common/mGeneral.h"
#include "playback/StoredPlaylist.h"
#include "playback/mPlayback.h"
#include "window/frmMAIN.h"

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

void startFirstItem(OmList& list, bool mayDrawAtRandom)
{
    if (list.items().ListCount() < 1)
        return;
    list.items().ListCurrent(0);
    list.items().ListIndex(0);
    if (mayDrawAtRandom && mPlayback::flags().Random)
        mPlayback::PlayNext();
    else
        mPlayback::PlayCurrent();
}

void addPath(frmMAIN& form, std::string path, bool adding)
{
    if (path.starts_with('"'))
        path.erase(0, 1);
    if (path.ends_with('"'))
        path.pop_back();
    OmList& list = *form.lstPlaylist;
    const std::string folder = path.ends_with('/') ? path : path + '/';
    if (!path.empty() && mGeneral::PathExists(folder)) {
        if (!adding)
            list.items().Clear();
        form.SearchFiles(folder, "*.*", false);
        if (!adding)
            startFirstItem(list, true);
    } else if (mGeneral::FileExists(path)) {
        if (!adding)
            list.items().Clear();
        form.AddFileToList(path, path);
        if (!adding)
            startFirstItem(list, false);
    }
}

}  // namespace

void HandleCommandLine(const std::string& text, bool atStartup)
{
    frmMAIN* form = frmMAIN::instance();
    if (form == nullptr)
        return;
    OmList& list = *form->lstPlaylist;
    const QString trimmed = QString::fromStdString(text).trimmed();
    list.RedrawFlag(false);
    if (trimmed.isEmpty()) {
        if (atStartup) {
            loadStoredPlaylist(list);
            if (mPlayback::flags().PlayAtStartup) {
                if (mPlayback::flags().Random)
                    mPlayback::PlayNext();
                else
                    mPlayback::PlayCurrent();
            }
        }
    } else if (trimmed.startsWith(QStringLiteral("/ADD"), Qt::CaseInsensitive)) {
        if (atStartup)
            loadStoredPlaylist(list);
        addPath(*form, trimmed.mid(5).toStdString(), true);
    } else {
        addPath(*form, trimmed.toStdString(), false);
    }
    list.RedrawFlag(true);
    if (atStartup)
        storedPlaylist(list).watch();
}

void SavePlaylist()
{
    if (frmMAIN* form = frmMAIN::instance())
        storedPlaylist(*form->lstPlaylist).saveAndStop();
}

}  // namespace omx::mCommandLine

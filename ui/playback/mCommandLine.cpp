#include "mCommandLine.h"

#include "OmList.h"
#include "Settings.h"
#include "frmMAIN.h"
#include "mGeneral.h"
#include "mPlayback.h"
#include "mSettings.h"

#include <QString>

#include <filesystem>

namespace omx::mCommandLine {

namespace {

std::filesystem::path storedPlaylistPath()
{
    const auto folder = userInterfaceFilesFolder(mSettings::PluginFolder());
    return folder ? *folder / "Dovide.Lumidor.omx" : std::filesystem::path();
}

void loadStoredPlaylist(OmList& list)
{
    const auto file = storedPlaylistPath();
    if (!file.empty())
        list.items().Deserialize(file);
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
}

void SavePlaylist()
{
    frmMAIN* form = frmMAIN::instance();
    const auto file = storedPlaylistPath();
    if (form != nullptr && !file.empty())
        form->lstPlaylist->items().Serialize(file);
}

}  // namespace omx::mCommandLine

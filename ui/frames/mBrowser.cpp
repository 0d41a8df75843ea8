#include "frames/mBrowser.h"

#include "Impulses.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "Settings.h"
#include "VirtualKeys.h"
#include "common/mSettings.h"
#include "common/mVisualizer.h"
#include "frames/TreeAdder.h"
#include "model/Commands.h"
#include "playback/FolderWalk.h"
#include "playback/mPlaylistAdding.h"
#include "widgets/MainControls.h"

#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace omx::mBrowser {

namespace {

// The browser's item images, in the order the skin gives them.
constexpr std::int32_t kDriveImage = 0;
constexpr std::int32_t kFolderImage = 1;
constexpr std::int32_t kFileImage = 2;

void append(ListItems& items, const std::string& text, const std::string& data, std::int32_t image)
{
    items.AddItem(text, data, -1);
    items.ImageIndex(items.ListCount() - 1, image);
}

std::string withSlash(std::string path)
{
    if (!path.ends_with('/'))
        path += '/';
    return path;
}

// Mount roots that are folders (a container also mounts single files), each
// once, in path order so that "/" comes first.
void appendVolumes(ListItems& items)
{
    std::vector<std::pair<std::string, std::string>> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const std::string root = volume.rootPath().toStdString();
        std::error_code error;
        if (!std::filesystem::is_directory(root, error))
            continue;
        const QString label = volume.name();
        volumes.emplace_back(root, label.isEmpty() ? std::string() : ' ' + label.toStdString());
    }
    std::sort(volumes.begin(), volumes.end());
    volumes.erase(
        std::unique(volumes.begin(), volumes.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        volumes.end());
    for (const auto& [root, label] : volumes)
        append(items, '[' + root + label + ']', withSlash(root), kDriveImage);
}

bool isPlayable(const std::string& name)
{
    Variant playable = false;
    Variant unused = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_IS_PLAYABLE, name, playable, unused);
    return playable.toBoolOr(false);
}

bool isReadableFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::directory_iterator probe(path, error);
    return !error;
}

// The folder of the last listing in this run. "LastDir" keeps it for the
// next start, but a stored value reads back cut after 254 characters, so a
// deeper folder's whole path is only here.
std::optional<std::string>& lastListed()
{
    static std::optional<std::string> path;
    return path;
}

// The user's music folder (XDG_MUSIC_DIR of "user-dirs.dirs", as
// xdg-user-dir reads it), or the home folder when none exists.
std::string musicFolder()
{
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (!music.isEmpty() && isReadableFolder(music.toStdString()))
        return withSlash(music.toStdString());
    return withSlash(QDir::homePath().toStdString());
}

// The folder itself when it can be listed, else its nearest parent that can:
// "/media/stick/Music/" of a stick unplugged since gives "/media/".
std::string nearestListable(std::string folder)
{
    while (!isReadableFolder(folder)) {
        if (folder == "/")
            return musicFolder();
        folder.pop_back();
        folder.erase(folder.rfind('/') + 1);
    }
    return folder;
}

bool recurseSubdirs()
{
    return settingToBoolean(mSettings::ReadSetting("RecurseSubdirs", "True")).value_or(true);
}

// Double click and Enter: a file is added and the frame closes, anything else
// is listed; with no entry to read, the volumes are listed.
void openCurrentEntry(MainControls& form)
{
    OmList& list = *form.browserList;
    ListItems& items = list.items();
    const std::int32_t index = items.ListIndex();
    if (index < 0 || index >= items.ListCount()) {
        ListFolder(form, list, {});
        return;
    }
    const std::string text(items.List(index));
    const std::string data(items.ListData(index));
    if (items.ImageIndex(index) == kFileImage) {
        ListHistory::Step step(form.playlist->history());
        mPlaylistAdding::AddFileToList(*form.playlist, text, data);
        form.commands->run(Command::AddFilesAndFolders);
    } else {
        ListFolder(form, list, data);
    }
}

void lstFilesAndFolders_KeyDown(MainControls& form, std::int16_t KeyCode)
{
    OmList& list = *form.browserList;
    const ListItems& items = list.items();
    switch (KeyCode) {
    case VirtualKey::Enter:
        openCurrentEntry(form);
        break;
    case VirtualKey::Back:
        if (items.ListCount() > 1 && items.List(1) == "[..]")
            ListFolder(form, list, std::string(items.ListData(1)));
        else if (items.ListCount() > 0 && items.List(0) == "[.]")
            ListFolder(form, list, {});
        break;
    case VirtualKey::F5:
        ListFolder(form, list, LastDir());
        break;
    case VirtualKey::Esc:
        form.commands->run(Command::AddFilesAndFolders);
        break;
    default:
        break;
    }
}

// "[.]" or "[..]" alone is nothing to add.
bool canAddSelection(const ListItems& items)
{
    if (items.SelCount() < 1)
        return false;
    if (items.SelCount() > 1)
        return true;
    const bool dotAlone = items.ListCount() > 0 && items.Selected(0) && items.List(0) == "[.]";
    const bool dotDotAlone = items.ListCount() > 1 && items.Selected(1) && items.List(1) == "[..]";
    return !dotAlone && !dotDotAlone;
}

void addSelection(MainControls& form, bool recursive)
{
    const ListItems& items = form.browserList->items();
    std::vector<TreeAdder::Entry> entries;
    for (std::int32_t i = 0; i < items.ListCount(); ++i) {
        const std::string_view text = items.List(i);
        if (!items.Selected(i) || text == "[.]" || text == "[..]")
            continue;
        const std::int32_t image = items.ImageIndex(i);
        if (image == kDriveImage || image == kFolderImage || image == kFileImage)
            entries.push_back({ image != kFileImage, std::string(text), std::string(items.ListData(i)) });
    }
    TreeAdder::start(form, std::move(entries), recursive);
}

// Picks one of the context menu's items; "" when none was chosen.
QString showContextMenu(MainControls& form, bool recursive)
{
    OmPopupMenu& menu = *form.menu;
    const std::int32_t popup
        = menu.AddItem(QStringLiteral("Popup"), menu.ItemParentIndex(menu.IndexForKey(QStringLiteral("kAL"))));
    menu.Header(menu.AddItem(QStringLiteral("Add local items"), popup, QStringLiteral("kALP")), true);
    menu.AddItem(QStringLiteral("Add selected"), popup, QStringLiteral("kALPA"), false,
        canAddSelection(form.browserList->items()));
    menu.AddItem(QStringLiteral("Recurse subdirs"), popup, QStringLiteral("kALPR"), recursive);
    menu.AddItem(QStringLiteral("-"), popup);
    const std::int32_t byName = menu.AddItem(QStringLiteral("Sort by name"), popup, QStringLiteral("kALPSN"));
    if (form.sortFilesMode == 0)
        menu.GroupToggle(byName);
    menu.AddItem(QStringLiteral("-"), popup);
    menu.AddItem(QStringLiteral("Close dialog frame"), popup, QStringLiteral("kALPC"));
    const std::int32_t chosen = menu.ShowPopup(
        -1, -1, menu.IndexForKey(QStringLiteral("kALP")), OmPopupMenu::AlignCenter, OmPopupMenu::RightButton);
    const QString key = chosen > 0 ? menu.ItemKey(chosen) : QString();
    // Found again: the main tree is the same after every popup.
    menu.RemoveItemByIndex(menu.ItemParentIndex(menu.IndexForKey(QStringLiteral("kALP"))));
    return key;
}

void lstFilesAndFolders_MouseDown(MainControls& form, std::int16_t Button)
{
    if (Button != 2 || (form.menu == nullptr))
        return;
    const bool recursive = recurseSubdirs();
    const QString key = showContextMenu(form, recursive);
    if (key == u"kALPA") {
        addSelection(form, recursive);
    } else if (key == u"kALPR") {
        mSettings::WriteSetting("RecurseSubdirs", booleanToSetting(!recursive));
    } else if (key == u"kALPSN") {
        form.sortFilesMode = 0;
        ListFolder(form, *form.browserList, LastDir());
        mSettings::WriteSetting("SortFilesMode", "0");
    } else if (key == u"kALPC") {
        form.commands->run(Command::AddFilesAndFolders);
    }
}

}  // namespace

void ListFolder(MainControls& form, OmList& list, std::string path)
{
    ListItems& items = list.items();
    if (path.empty()) {
        items.Clear();
        items.RedrawFlag(false);
        appendVolumes(items);
        form.browserPath->setText(QStringLiteral("My Computer"));
    } else {
        path = withSlash(std::move(path));
        if (!isReadableFolder(path))
            return;
        form.browserPath->setText(QString::fromStdString(path));
        items.Clear();
        items.RedrawFlag(false);
        append(items, "[.]", {}, kDriveImage);
        // Lexically, like the path the user came down: "/music/link/" goes
        // up to "/music/" even when "link" leads elsewhere.
        if (path != "/")
            append(items, "[..]", withSlash(QDir::cleanPath(QString::fromStdString(path + "..")).toStdString()),
                kFolderImage);
        for (const std::string& name : FolderWalk::list(path, FolderWalk::Entries::Folders, false))
            append(items, '[' + name + ']', path + name + '/', kFolderImage);
        for (const std::string& name : FolderWalk::list(path, FolderWalk::Entries::Files, false)) {
            if (isPlayable(name))
                append(items, name, path + name, kFileImage);
        }
        // Enter goes up at once, and the arrow keys go on from there.
        if (items.ListCount() > 1 && items.List(1) == "[..]") {
            items.ListIndex(1);
            items.cursorIndex(1);
            items.Selected(1, true);
        }
    }
    items.RedrawFlag(true);
    mSettings::WriteSetting("LastDir", path);
    lastListed() = path;
}

std::string LastDir()
{
    const std::optional<std::string> last = lastListed() ? lastListed() : mSettings::StoredSetting("LastDir");
    if (last && last->empty())
        return {};
    if (!last || !last->starts_with('/'))
        return musicFolder();
    return nearestListable(withSlash(*last));
}

void ConnectBrowser(MainControls& form)
{
    OmList* list = form.browserList;
    QObject::connect(list, &OmList::KeyDown, form.window,
        [&form](std::int16_t& KeyCode, std::int16_t&) { lstFilesAndFolders_KeyDown(form, KeyCode); });
    QObject::connect(list, &OmList::DblClick, form.window, [&form] { openCurrentEntry(form); });
    QObject::connect(list, &OmList::MouseDown, form.window,
        [&form](std::int16_t& Button, std::int16_t&, float&, float&) { lstFilesAndFolders_MouseDown(form, Button); });
}

}  // namespace omx::mBrowser

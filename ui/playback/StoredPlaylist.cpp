#include "playback/StoredPlaylist.h"

#include "OmList.h"
#include "PlaylistFile.h"
#include "Settings.h"
#include "common/mSettings.h"

namespace omx {

StoredPlaylist::StoredPlaylist(OmList& list, std::filesystem::path stored, std::chrono::milliseconds interval)
    : QObject(&list)
    , m_list(list)
    , m_file(std::move(stored))
{
    // Looking at an interval, not on each change, makes adding a folder of
    // 500 files item by item cost one save, not 500, and catches changes
    // made while the list does not redraw (and so raises no signal).
    m_look.setInterval(interval);
    connect(&m_look, &QTimer::timeout, this, &StoredPlaylist::saveIfChanged);
}

std::filesystem::path StoredPlaylist::file()
{
    const auto folder = userInterfaceFilesFolder(mSettings::PluginFolder());
    return folder ? *folder / "Dovide.Lumidor.omx" : std::filesystem::path();
}

void StoredPlaylist::load()
{
    if (m_file.empty())
        return;
    if (m_list.items().Deserialize(m_file))
        m_savedRevision = m_list.items().revision();
}

void StoredPlaylist::watch()
{
    // A start with a path already changed the list: that counts too.
    saveIfChanged();
    m_look.start();
}

void StoredPlaylist::saveAndStop()
{
    m_look.stop();
    save();
    m_writer.finish();
}

void StoredPlaylist::saveIfChanged()
{
    if (m_writer.takeFailure())
        m_savedRevision.reset();
    if (m_savedRevision != m_list.items().revision())
        save();
}

void StoredPlaylist::save()
{
    if (m_file.empty())
        return;
    const ListItems& items = m_list.items();
    m_savedRevision = items.revision();
    // Copying the items copies references to their strings: about a
    // millisecond for 100,000 items.
    m_writer.write(
        m_file, [items = items.items(), current = items.ListCurrent()] { return playlistText(items, current); });
}

}  // namespace omx

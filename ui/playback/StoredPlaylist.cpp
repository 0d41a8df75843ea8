#include "playback/StoredPlaylist.h"

#include "common/UiLog.h"

#include "AtomicFile.h"
#include "OmList.h"
#include "PlaylistFile.h"
#include "Settings.h"
#include "common/mSettings.h"

#include <utility>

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
    m_writer.setMaxThreadCount(1);
}

std::filesystem::path StoredPlaylist::file()
{
    const auto folder = userInterfaceFilesFolder(mSettings::PluginFolder());
    return folder ? *folder / "Dovide.Lumidor.omx" : std::filesystem::path();
}

void StoredPlaylist::load()
{
    if (m_file.empty() || !m_list.items().Deserialize(m_file))
        return;
    m_savedRevision = m_list.items().revision();
    // The first copy's memory is touched now, off the window's thread.
    m_writer.start([this, count = m_list.items().items().size()] {
        Items spare(count);
        spare.clear();
        keepSpare(std::move(spare));
    });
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
    m_writer.waitForDone();
}

void StoredPlaylist::saveIfChanged()
{
    if (m_writeFailed.exchange(false))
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
    // References to the strings, not the strings: 1.5 ms for 100,000 items.
    Items copy = takeSpare();
    copy.assign(items.items().begin(), items.items().end());
    m_writer.start([this, copy = std::move(copy), current = items.ListCurrent()]() mutable {
        if (!writeFileAtomically(m_file, playlistText(copy, current))) {
            qCWarning(uiLog) << "The playlist could not be saved to" << m_file.c_str();
            m_writeFailed = true;
        }
        copy.clear();
        keepSpare(std::move(copy));
    });
}

StoredPlaylist::Items StoredPlaylist::takeSpare()
{
    const std::lock_guard lock(m_spareLock);
    return std::exchange(m_spare, {});
}

void StoredPlaylist::keepSpare(Items spare)
{
    const std::lock_guard lock(m_spareLock);
    if (spare.capacity() > m_spare.capacity())
        m_spare = std::move(spare);
}

}  // namespace omx

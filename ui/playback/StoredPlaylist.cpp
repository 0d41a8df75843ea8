#include "playback/StoredPlaylist.h"

#include "common/UiLog.h"

#include "AtomicFile.h"
#include "OmList.h"
#include "PlaylistFile.h"
#include "Settings.h"
#include "common/mSettings.h"

#include <algorithm>

namespace omx {

namespace {

// Two seconds between saves: adding a folder of 500 files item by item
// costs one save at its end, not 500.
constexpr qint64 kSaveSpacingMs = 2000;

}  // namespace

StoredPlaylist::StoredPlaylist(OmList& list)
    : QObject(&list)
    , m_list(list)
{
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, &StoredPlaylist::save);
    connect(&list, &OmList::Changed, this, &StoredPlaylist::changed);
}

std::filesystem::path StoredPlaylist::file()
{
    const auto folder = userInterfaceFilesFolder(mSettings::PluginFolder());
    return folder ? *folder / "Dovide.Lumidor.omx" : std::filesystem::path();
}

void StoredPlaylist::load()
{
    const auto stored = file();
    if (stored.empty())
        return;
    if (m_list.items().Deserialize(stored))
        m_saved = playlistText(m_list.items());
}

void StoredPlaylist::watch()
{
    m_watching = true;
    // A start with a path already changed the list: that counts too.
    changed();
}

void StoredPlaylist::saveAndStop()
{
    m_delay.stop();
    m_saved.clear();
    save();
    m_watching = false;
}

void StoredPlaylist::changed()
{
    if (!m_watching || m_delay.isActive())
        return;
    // The first change after a quiet spell is saved at once (from the event
    // loop, not inside the change); later ones wait out the spacing.
    const qint64 since = m_sinceSave.isValid() ? m_sinceSave.elapsed() : kSaveSpacingMs;
    m_delay.start(static_cast<int>(std::max<qint64>(0, kSaveSpacingMs - since)));
}

void StoredPlaylist::save()
{
    const auto stored = file();
    if (stored.empty())
        return;
    std::string text = playlistText(m_list.items());
    if (text == m_saved)
        return;
    if (!writeFileAtomically(stored, text)) {
        qCWarning(uiLog) << "The playlist could not be saved to" << stored.c_str();
        return;
    }
    m_saved = std::move(text);
    m_sinceSave.start();
}

}  // namespace omx

#pragma once

#include "playback/OrderedFileWriter.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace omx {

class OmList;

// The playlist kept in "Dovide.Lumidor.omx" beside the settings. Once
// watching, it looks every two seconds whether the list changed since the
// file was written and, if so, writes it again, so a crash or a kill loses
// at most the last two seconds of changes. The file is replaced atomically,
// so it always holds one complete playlist.
//
// Whether the list changed is the item store's revision, never a comparison
// of texts: a 100,000-item playlist is 7.5 MB of text, and the list repaints
// on every key. The text is made and written on a thread of its own from a
// copy of the items, which shares their strings.
class StoredPlaylist : public QObject {
public:
    static constexpr std::chrono::milliseconds kSaveInterval { 2000 };

    // Lives as long as the list, as its child. Keeps the list in `stored`
    // (nothing when it is empty), looking for changes every `interval`.
    explicit StoredPlaylist(
        OmList& list, std::filesystem::path stored = file(), std::chrono::milliseconds interval = kSaveInterval);

    static std::filesystem::path file();
    // Appends the stored items to the list.
    void load();
    // Saves from now on, and at once if the list differs from the file. Not
    // before the stored playlist was loaded at the start, which a save of the
    // still empty list would otherwise destroy.
    void watch();
    // Saves now, whatever the file holds, and returns once the file is
    // written; then stops watching.
    void saveAndStop();

private:
    void saveIfChanged();
    void save();

    OmList& m_list;
    std::filesystem::path m_file;
    QTimer m_look;
    // The list's revision the file holds or is being written with; none
    // before the first load or save, or after a write failed.
    std::optional<std::uint64_t> m_savedRevision;
    OrderedFileWriter m_writer;
};

}  // namespace omx

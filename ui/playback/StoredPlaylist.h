#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <string>

namespace omx {

class OmList;

// The playlist kept in "Dovide.Lumidor.omx" beside the settings. Once
// watching, each change of the list is saved shortly after it happens, at
// most once every two seconds while changes keep coming, so a crash or a
// kill loses at most the last two seconds of changes; the file is replaced
// atomically, so it always holds one complete playlist.
class StoredPlaylist : public QObject {
public:
    // Lives as long as the list, as its child.
    explicit StoredPlaylist(OmList& list);

    static std::filesystem::path file();
    // Appends the stored items to the list.
    void load();
    // Saves from now on. Not before the stored playlist was loaded at the
    // start, which a save of the still empty list would otherwise destroy.
    void watch();
    // Saves now, whatever the file holds, and stops watching.
    void saveAndStop();

private:
    void changed();
    void save();

    OmList& m_list;
    QTimer m_delay;
    QElapsedTimer m_sinceSave;
    bool m_watching = false;
    // What the file holds (known once loaded or saved), so that a change of
    // the selection alone, which the file does not store, writes nothing.
    std::string m_saved;
};

}  // namespace omx

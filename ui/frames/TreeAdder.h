#pragma once

#include "playback/FolderWalk.h"

#include <QObject>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

namespace omx {

struct MainControls;

// Adds what the file browser's "Add selected" picked, a whole folder tree
// perhaps, without holding the window: the work runs in slices of about
// 20 ms from the event loop, so the window keeps painting between them and
// the path label shows the folder being walked. Esc stops the adding and
// keeps what is already in the playlist. The order is FolderWalk's, entry
// after entry. The playlist is drawn once, at the end.
class TreeAdder : public QObject {
public:
    struct Entry {
        bool folder = false;  // a drive or folder, walked; else one file
        std::string text;
        std::string data;
    };

    // Starts at once; the adder belongs to the window and deletes itself
    // when it is done.
    static void start(MainControls& form, std::vector<Entry> entries, bool recursive);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TreeAdder(MainControls& form, std::vector<Entry> entries, bool recursive);
    void slice();
    void finish();

    static constexpr int kSliceMs = 20;

    MainControls& m_form;
    std::vector<Entry> m_entries;
    std::size_t m_nextEntry = 0;
    bool m_recursive;
    std::optional<FolderWalk> m_walk;
    QTimer m_timer;
};

}  // namespace omx

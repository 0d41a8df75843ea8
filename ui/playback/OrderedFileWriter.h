#pragma once

#include <QThreadPool>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

namespace omx {

// Writes files on a thread of its own, one at a time and in the order they
// were asked for, each replaced atomically so a reader or a kill never finds
// half a file. The text is made on that thread too: a 100,000-item playlist
// takes tens of milliseconds to turn into its 7.5 MB, which the window's
// thread should not spend.
class OrderedFileWriter {
public:
    OrderedFileWriter();
    // Waits for the writes asked for.
    ~OrderedFileWriter();
    OrderedFileWriter(const OrderedFileWriter&) = delete;
    OrderedFileWriter& operator=(const OrderedFileWriter&) = delete;

    // Makes the text with `make` and writes it to `file`, after the writes
    // asked for before. A failure is logged and noted for takeFailure.
    void write(std::filesystem::path file, std::function<std::string()> make);
    // Returns once every write asked for has ended.
    void finish() { m_thread.waitForDone(); }
    // Whether a write failed since the last call.
    bool takeFailure() { return m_failed.exchange(false); }

private:
    QThreadPool m_thread;
    std::atomic<bool> m_failed = false;
};

}  // namespace omx

#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace omx::test {

// A sine tone written by ffmpeg in the format the file name's ending names
// (.wav, .mp3, .mp2, .ogg, .aiff).
std::filesystem::path writeTone(const std::filesystem::path& file, int frequency, double seconds, int rate,
                                int channels, const std::string& extraOptions = "");

void writeBytes(const std::filesystem::path& file, const std::vector<char>& bytes);

// Serves files over HTTP on a loopback port until destroyed, one connection
// at a time; or, with garbage set, answers every request with "200 OK" and
// random bytes.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::filesystem::path folder, bool garbage = false);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    std::string url(const std::string& name) const;

private:
    void serve();
    std::filesystem::path m_folder;
    bool m_garbage;
    int m_listener;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace omx::test

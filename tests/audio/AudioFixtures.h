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

// A 16-bit PCM WAV file of mono samples (-1..1).
void writeWav(const std::filesystem::path& file, int rate, const std::vector<float>& samples);

// Serves files over HTTP on a loopback port until destroyed, one connection
// at a time.
class LoopbackHttpServer {
public:
    enum class Behaviour {
        Serve,  // the whole file
        Garbage,  // "200 OK" and random bytes, whatever was asked for
        Stall,  // the first 32 KiB of the file, then nothing more, keeping the connection open
    };
    explicit LoopbackHttpServer(std::filesystem::path folder, Behaviour behaviour = Behaviour::Serve);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    std::string url(const std::string& name) const;

private:
    void serve();
    std::filesystem::path m_folder;
    Behaviour m_behaviour;
    int m_listener;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

}  // namespace omx::test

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

// Serves files over HTTP on a loopback port until destroyed, each connection
// on a thread of its own. Like a plain static file server it sends the
// length of a file but no byte ranges; a file that is not there is a 404.
class LoopbackHttpServer {
public:
    enum class Behaviour {
        Serve,  // the whole file
        Garbage,  // "200 OK" and random bytes, whatever was asked for
        Stall,  // the first 32 KiB of the file, then nothing more, keeping the connection open
        Endless,  // the file again and again, with no length, as a radio station sends
    };
    explicit LoopbackHttpServer(std::filesystem::path folder, Behaviour behaviour = Behaviour::Serve);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    std::string url(const std::string& name) const;

private:
    void serve();
    void answer(int client);
    // Sends all of it unless the server stops or the client goes.
    bool send(int client, const std::string& bytes) const;
    std::filesystem::path m_folder;
    Behaviour m_behaviour;
    int m_listener;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
    std::vector<std::thread> m_clients;
};

}  // namespace omx::test

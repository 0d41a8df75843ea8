#pragma once

#include "TestSupport.h"

#include <QProcess>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace omx::test {

// A sine tone written by ffmpeg in the format the file name's ending names
// (.wav, .mp3, .mp2, .ogg, .aiff).
std::filesystem::path writeTone(const std::filesystem::path& file, int frequency, double seconds, int rate,
    int channels, const std::string& extraOptions = "");

// A continuous tone cut into pieces, each a file of its own: the pieces
// played one after the other sound as the whole tone. The endings name
// each piece's format (".wav", ".mp3", ".ogg", ".flac"); seconds is the
// length of each piece.
std::vector<std::filesystem::path> writeCutTone(const std::filesystem::path& folder, int frequency,
    const std::vector<std::string>& names, double seconds, int rate = 44100);

// A PulseAudio daemon of the test's own, which the test may end. Its only
// sink, "null", plays into nothing at the pace of a sound card and keeps the
// latency of a desktop sound server; its monitor hears what it plays. It
// never rewinds: a rewind as a stream starts takes back what the monitor
// has already passed on, and the recording would lose the first 10-20 ms.
class PrivateSoundServer {
public:
    PrivateSoundServer();
    ~PrivateSoundServer() { end(); }
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;
    bool running() const { return m_running; }
    std::string address() const { return "unix:" + socket().string(); }
    void end();

private:
    std::filesystem::path socket() const { return m_folder.path() / "native"; }
    TempFolder m_folder;
    QProcess m_process;
    bool m_running = false;
};

// Records what the private server's sink plays, from its monitor, as 44.1 kHz
// 16-bit stereo, until stopped.
class MonitorRecording {
public:
    explicit MonitorRecording(const PrivateSoundServer& server);
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;
    bool started() const { return m_started; }
    // The left channel of everything heard so far.
    std::vector<int16_t> stop();

private:
    std::filesystem::path file() const { return m_folder.path() / "heard.raw"; }
    TempFolder m_folder;
    QProcess m_process;
    bool m_started = false;
};

// Records what the test's PulseAudio daemon plays (16-bit stereo at 44.1
// kHz), the left channel, from when it is made until it is stopped.
class PipeRecording {
public:
    explicit PipeRecording(const char* pipe);
    ~PipeRecording() { stop(); }
    PipeRecording(const PipeRecording&) = delete;
    PipeRecording& operator=(const PipeRecording&) = delete;
    std::vector<int16_t> stop();

private:
    void record(const char* pipe);
    static constexpr size_t kFrameBytes = 2 * sizeof(int16_t);
    std::atomic<bool> m_open { false };
    std::atomic<bool> m_stop { false };
    std::vector<int16_t> m_left;
    std::thread m_thread;
};

// What a recording of a tone holds between its first and its last loud
// sample: its length there and the longest quiet run inside, in samples.
struct HeardTone {
    size_t first = 0;
    size_t length = 0;
    size_t longestQuiet = 0;
};
HeardTone hearTone(const std::vector<int16_t>& samples);

// Where a recorded sine of this frequency jumps: samples whose neighbours
// do not continue the same sine (s[n-1] + s[n+1] = 2 cos(w) s[n]), beyond a
// tolerance relative to the tone's peak. Quiet samples before and after the
// tone are left out.
std::vector<size_t> toneDiscontinuities(const std::vector<int16_t>& samples, int frequency, int rate = 44100);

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

/*
 * Builds the sound, recording and network fixtures the audio tests use. Tones are written by an
 * external ffmpeg process and a private PulseAudio daemon is run through QProcess. Two recorders
 * reduce 16-bit stereo to its left channel, hearTone and toneDiscontinuities judge those
 * recordings, writeWav builds a WAV by hand, and a loopback HTTP server runs one thread per
 * connection. MonitorRecording takes its server address from a running PrivateSoundServer, and
 * toneDiscontinuities searches only the loud span that hearTone finds. The HTTP server's threads
 * all watch one m_stop flag, which the destructor sets before joining them.
 */
#include "AudioFixtures.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace omx::test {

using namespace std::chrono_literals;

std::filesystem::path writeTone(const std::filesystem::path& file, int frequency, double seconds, int rate,
    int channels, const std::string& extraOptions)
{
    // The command goes through a shell: the tone and the file name are single-quoted, while
    // extraOptions goes in unquoted, so it may carry several arguments.
    const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i 'sine=frequency="
        + std::to_string(frequency) + ":sample_rate=" + std::to_string(rate) + ":duration=" + std::to_string(seconds)
        + "' -ac " + std::to_string(channels) + " " + extraOptions + " '" + file.string() + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ffmpeg could not write " + file.string());
    return file;
}

std::vector<std::filesystem::path> writeCutTone(
    const std::filesystem::path& folder, int frequency, const std::vector<std::string>& names, double seconds, int rate)
{
    // The whole run is one continuous sine stored as 32-bit float PCM, so pieces cut from it by
    // sample index meet without a phase jump; three names of 0.5 s give a 1.5 s tone.
    const auto whole = writeTone(
        folder / "whole-tone.wav", frequency, seconds * static_cast<double>(names.size()), rate, 2, "-c:a pcm_f32le");
    // Pieces are counted in whole samples: at 0.5 s and 44100 Hz a piece is 22050 samples, and
    // piece 2 covers samples 44100 up to 66150.
    const auto piece = static_cast<int64_t>(std::llround(seconds * rate));
    std::vector<std::filesystem::path> pieces;
    for (size_t i = 0; i < names.size(); ++i) {
        const int64_t start = piece * static_cast<int64_t>(i);
        const std::filesystem::path file = folder / names[i];
        // asetpts restarts each piece's timestamps at zero, so the piece plays as a file of its
        // own.
        const std::string command = "ffmpeg -nostdin -loglevel error -y -i '" + whole.string()
            + "' -af atrim=start_sample=" + std::to_string(start) + ":end_sample=" + std::to_string(start + piece)
            + ",asetpts=PTS-STARTPTS '" + file.string() + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("ffmpeg could not write " + file.string());
        pieces.push_back(file);
    }
    return pieces;
}

PrivateSoundServer::PrivateSoundServer()
{
    // HOME and XDG_RUNTIME_DIR both point into the temporary folder, so the daemon keeps its state
    // and runtime files there.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(m_folder.path()));
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_folder.path()));
    m_process.setProcessEnvironment(environment);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    // With -n no default configuration is read, so only the two modules named here load: the unix
    // socket taking anonymous clients and the null sink.
    m_process.start("pulseaudio",
        { "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
            QString::fromStdString("--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket().string()),
            "--load=module-null-sink sink_name=null format=s16le rate=44100 channels=2 norewinds=1" });
    // The server counts as running only once the process has started and its socket file has
    // appeared.
    m_running = m_process.waitForStarted(10000) && waitUntil([this] { return std::filesystem::exists(socket()); });
}

void PrivateSoundServer::end()
{
    // QProcess::kill sends SIGKILL on Unix, so the daemon closes nothing and its clients see the
    // connection simply drop.
    m_process.kill();
    m_process.waitForFinished(10000);
}

MonitorRecording::MonitorRecording(const PrivateSoundServer& server)
{
    // parec's raw output goes straight into the file that stop() reads back.
    m_process.setStandardOutputFile(QString::fromStdString(file().string()));
    m_process.start("parec",
        { QString::fromStdString("--server=" + server.address()), "--device=null.monitor", "--format=s16le",
            "--rate=44100", "--channels=2", "--raw", "--latency-msec=20" });
    // Recording has begun once the server has sent something, silence included.
    m_started = m_process.waitForStarted(10000)
        && waitUntil([this] { return std::filesystem::exists(file()) && std::filesystem::file_size(file()) > 0; });
}

MonitorRecording::~MonitorRecording()
{
    m_process.kill();
    m_process.waitForFinished(10000);
}

std::vector<int16_t> MonitorRecording::stop()
{
    // terminate sends SIGTERM, so parec can write out what it holds before the file is read.
    m_process.terminate();
    m_process.waitForFinished(10000);
    const std::string bytes = readText(file());
    // A frame is four bytes with the left sample first; a trailing partial frame is left out, e.g.
    // 10 bytes give 2 samples.
    std::vector<int16_t> left(bytes.size() / 4);
    for (size_t i = 0; i < left.size(); ++i)
        std::memcpy(&left[i], bytes.data() + 4 * i, sizeof(int16_t));
    return left;
}

PipeRecording::PipeRecording(const char* pipe)
    : m_thread([this, pipe] { record(pipe); })
{
    // Waiting for m_open makes recording begin before the test plays anything; if the pipe never
    // opens, the expectation fails and the recording stays empty.
    EXPECT_TRUE(waitUntil([this] { return m_open.load(); })) << "the pipe cannot be read";
}

std::vector<int16_t> PipeRecording::stop()
{
    // The recording thread checks m_stop between reads, and joining it before m_left is returned
    // means nothing writes the vector any more; the destructor's second call only copies it again.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    return m_left;
}

void PipeRecording::record(const char* pipe)
{
    // Non-blocking, so open needs no writer on the FIFO and an empty read returns at once, letting
    // the loop see m_stop.
    const int fd = ::open(pipe, O_RDONLY | O_NONBLOCK);
    // The sink drops what does not fit in the pipe; 64 KiB, the usual
    // size, is 0.37 s of sound, less than a loaded machine may leave
    // this thread waiting. 1 MiB is about 6 s.
    if (fd >= 0)
        ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    // What the pipe holds was played before this recording began.
    for (char stale[16384]; fd >= 0 && ::read(fd, stale, sizeof stale) > 0;) { }
    // Set only after the stale bytes are drained, so the constructor returns once they are gone.
    m_open = fd >= 0;
    std::vector<char> bytes;
    char chunk[16384];
    while (fd >= 0 && !m_stop) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // Zero (no writer) and -1 (nothing to read) alike wait 5 ms and try again.
        if (got <= 0) {
            std::this_thread::sleep_for(5ms);
            continue;
        }
        // A read may end inside a frame; the rest comes with the next.
        bytes.insert(bytes.end(), chunk, chunk + got);
        // With 10 bytes buffered, whole is 8: two left samples are taken and 2 bytes wait for the
        // next read.
        const size_t whole = bytes.size() / kFrameBytes * kFrameBytes;
        for (size_t i = 0; i < whole; i += kFrameBytes) {
            int16_t left = 0;
            std::memcpy(&left, bytes.data() + i, sizeof left);
            m_left.push_back(left);
        }
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(whole));
    }
    if (fd >= 0)
        ::close(fd);
}

namespace {

bool isLoud(int16_t sample)
{
    // 500 of 32767 is about 1.5 % of full scale.
    return std::abs(sample) > 500;
}

}  // namespace

HeardTone hearTone(const std::vector<int16_t>& samples)
{
    const auto first = std::find_if(samples.begin(), samples.end(), isLoud);
    // base() turns the reverse hit into one past the last loud sample; with no loud sample first
    // is end and last is begin, so the early return leaves every field zero.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), isLoud).base();
    HeardTone heard;
    if (first >= last)
        return heard;
    heard.first = static_cast<size_t>(first - samples.begin());
    heard.length = static_cast<size_t>(last - first);
    size_t quiet = 0;
    for (auto it = first; it != last; ++it) {
        // The span starts and ends on loud samples, so each quiet run counted here lies inside the
        // tone.
        quiet = isLoud(*it) ? 0 : quiet + 1;
        heard.longestQuiet = std::max(heard.longestQuiet, quiet);
    }
    return heard;
}

std::vector<size_t> toneDiscontinuities(const std::vector<int16_t>& samples, int frequency, int rate)
{
    const HeardTone heard = hearTone(samples);
    std::vector<size_t> jumps;
    if (heard.length < 3)
        return jumps;
    // A sine obeys s[n+1] = 2cos(w)s[n] - s[n-1]; at 440 Hz and 44100 Hz, w is about 0.0627 and
    // twoCos about 1.99607.
    const double twoCos = 2 * std::cos(2 * 3.14159265358979 * frequency / rate);
    int peak = 0;
    for (size_t i = heard.first; i < heard.first + heard.length; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    // A lossy codec's error and the 16-bit steps stay well below 3 % of the
    // peak; a sample dropped or repeated (6 % at 440 Hz), or a run of
    // silence, does not.
    const double tolerance = 0.03 * peak;
    // Each step predicts sample i+1 from the two before it, so the loop starts one sample into the
    // tone, stops at its last sample, and reports the index of the sample that breaks the
    // prediction.
    for (size_t i = heard.first + 1; i + 1 < heard.first + heard.length; ++i) {
        const double predicted = twoCos * samples[i] - samples[i - 1];
        if (std::abs(samples[i + 1] - predicted) > tolerance)
            jumps.push_back(i + 1);
    }
    return jumps;
}

void writeBytes(const std::filesystem::path& file, const std::vector<char>& bytes)
{
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeWav(const std::filesystem::path& file, int rate, const std::vector<float>& samples)
{
    // Two bytes for each 16-bit mono sample.
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // Appends value little-endian in size bytes.
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // The RIFF size leaves out its first 8 bytes: "WAVE" (4), the fmt chunk (24) and the data
    // header (8) give 36 plus the data.
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<uint32_t>(rate), 4);
    // Byte rate is rate times the 2-byte block; then block align 2 and 16 bits per sample.
    put(static_cast<uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(dataBytes, 4);
    for (const float sample : samples)
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767))), 2);
    test::writeText(file, bytes);
}

LoopbackHttpServer::LoopbackHttpServer(std::filesystem::path folder, Behaviour behaviour)
    : m_folder(std::move(folder))
    , m_behaviour(behaviour)
    , m_listener(::socket(AF_INET, SOCK_STREAM, 0))
{
    // Port 0 lets the kernel choose a free port, which getsockname reads back below.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_listener, 4) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot listen on loopback");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread(&LoopbackHttpServer::serve, this);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The listening thread polls every 50 ms and so sees m_stop; client threads are joined only
    // after it ends, so m_clients no longer grows while they are.
    m_stop = true;
    m_thread.join();
    for (std::thread& client : m_clients)
        client.join();
    ::close(m_listener);
}

std::string LoopbackHttpServer::url(const std::string& name) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/" + name;
}

void LoopbackHttpServer::serve()
{
    while (!m_stop) {
        pollfd waiting { m_listener, POLLIN, 0 };
        // The 50 ms limit lets the loop see m_stop even with no client waiting.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client >= 0)
            m_clients.emplace_back(&LoopbackHttpServer::answer, this, client);
    }
}

bool LoopbackHttpServer::send(int client, const std::string& bytes) const
{
    size_t sent = 0;
    while (sent < bytes.size() && !m_stop) {
        // MSG_NOSIGNAL turns a write to a closed client into an error instead of a SIGPIPE that
        // would end the test program.
        const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EAGAIN)
            continue;  // the player reads slowly; look at m_stop again
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return sent == bytes.size();
}

void LoopbackHttpServer::answer(int client)
{
    // With this send timeout a blocked send returns EAGAIN after 100 ms, and send() can look at
    // m_stop.
    const timeval patience { 0, 100'000 };
    ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    char request[4096] = {};
    const ssize_t got = ::recv(client, request, sizeof request - 1, 0);
    std::string line(request, got > 0 ? static_cast<size_t>(got) : 0);
    // For "GET /a.mp3 HTTP/1.0" start is 5, past the space and the slash, and name becomes
    // "a.mp3".
    const size_t start = line.find(' ') + 2;
    const std::string name = line.substr(start, line.find(' ', start) - start);
    std::string body;
    if (m_behaviour == Behaviour::Garbage) {
        // A fixed seed sends the same 256 KiB of bytes on every connection.
        std::mt19937 random(7);
        body.resize(256 * 1024);
        for (char& c : body)
            c = static_cast<char>(random());
    } else if (std::filesystem::is_regular_file(m_folder / name)) {
        body = readText(m_folder / name);
    } else {
        send(client, "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        ::close(client);
        return;
    }
    const std::string type = "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n";
    if (m_behaviour == Behaviour::Endless) {
        if (send(client, type + "\r\n")) {
            // The body is sent again and again until a send fails, when the client goes or the
            // server stops.
            while (send(client, body)) { }
        }
    } else {
        const std::string header = type + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        const std::string reply = header + body;
        // A stall sends the header and 32 KiB of the body, then holds the connection open until
        // the server stops.
        send(client, m_behaviour == Behaviour::Stall ? reply.substr(0, header.size() + 32 * 1024) : reply);
        while (m_behaviour == Behaviour::Stall && !m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(client);
}

}  // namespace omx::test

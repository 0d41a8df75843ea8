// Tracks one after the other through the audio cell, on a PulseAudio daemon
// of the benchmark's own whose null sink keeps a desktop's latency, heard
// through its monitor: the gap between two halves of a tone of one format,
// between an MP3 and an Ogg half, and between halves of 44.1 and 48 kHz
// (named to follow, and started once the first is over), in samples of the
// recording; then the CPU per minute of playing a playlist of every base
// format with each track named to follow, against the same playlist started
// track by track as a user interface that never names one does: the median
// of three rounds each, the two ways taking turns to go first, as other
// work on the machine comes and goes. Each way plays for 60 s in all unless
// the first argument gives other seconds.
#include "Brain.h"
#include "Impulses.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace omx;
using namespace std::chrono_literals;

constexpr int kRate = 44100;

// The daemon and a recording of its sink's monitor, as 16-bit stereo.
class SoundServer {
public:
    explicit SoundServer(const fs::path& folder)
        : m_folder(folder)
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(folder));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder));
        m_daemon.setProcessEnvironment(environment);
        m_daemon.setStandardOutputFile(QProcess::nullDevice());
        m_daemon.setStandardErrorFile(QProcess::nullDevice());
        m_daemon.start("pulseaudio",
            { "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                QString::fromStdString("--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket()),
                "--load=module-null-sink sink_name=null format=s16le rate=44100 channels=2 norewinds=1" });
        for (int i = 0; i < 100 && !fs::exists(socket()); ++i)
            std::this_thread::sleep_for(100ms);
        if (!fs::exists(socket()))
            throw std::runtime_error("pulseaudio does not start");
        setenv("PULSE_SERVER", ("unix:" + socket()).c_str(), 1);
    }
    ~SoundServer()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    void record()
    {
        m_recording.setStandardOutputFile(QString::fromStdString(recordingFile()));
        m_recording.start("parec",
            { QString::fromStdString("--server=unix:" + socket()), "--device=null.monitor", "--format=s16le",
                "--rate=44100", "--channels=2", "--raw", "--latency-msec=20" });
        m_recording.waitForStarted();
        for (int i = 0; i < 100 && (!fs::exists(recordingFile()) || fs::file_size(recordingFile()) == 0); ++i)
            std::this_thread::sleep_for(20ms);
    }
    // The left channel of what was heard since record().
    std::vector<int16_t> stop()
    {
        m_recording.terminate();
        m_recording.waitForFinished();
        std::ifstream file(recordingFile(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<int16_t> left(bytes.size() / 4);
        for (size_t i = 0; i < left.size(); ++i)
            std::memcpy(&left[i], bytes.data() + 4 * i, sizeof(int16_t));
        return left;
    }

private:
    std::string socket() const { return (m_folder / "native").string(); }
    std::string recordingFile() const { return (m_folder / "heard.raw").string(); }
    fs::path m_folder;
    QProcess m_daemon;
    QProcess m_recording;
};

class AudioCell {
public:
    AudioCell()
    {
        m_brain->search4Cells(OMX_BIN_DIR "/Sonell/", "*.so", true);
        send(IMPULSE_START);
        send(IMPULSE_SET_VOLUME, 100);
    }
    ~AudioCell() { send(IMPULSE_SHUTDOWN); }
    Variant send(int32_t uMsg, Variant wParam = 0, Variant lParam1 = 0)
    {
        Variant lParam2 = 0;
        m_brain->sendImpulse(uMsg, wParam, lParam1, lParam2);
        return lParam1;
    }
    void play(const fs::path& file)
    {
        Variant path = file.string();
        Variant started = false;
        m_brain->sendImpulse(IMPULSE_PLAY_FILE, 0, path, started);
        if (started != Variant(true))
            throw std::runtime_error("the audio cell does not play " + file.string());
    }
    // A poll of the user interface's timer: 50 ms on.
    bool poll()
    {
        const auto until = std::chrono::steady_clock::now() + 50ms;
        while (std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(5ms);
        }
        return send(IMPULSE_IS_ACTIVE, 0, true) == Variant(true);
    }

    // Plays the files in turn, each named to follow the one before as it
    // starts, or each started once the one before is over.
    void playInTurn(const std::vector<fs::path>& files, bool named)
    {
        play(files.front());
        for (size_t i = 1; i < files.size(); ++i) {
            if (!named) {
                while (poll()) { }
                play(files[i]);
                continue;
            }
            send(IMPULSE_SET_NEXT_ITEM, files[i].string());
            // The next one sounds once the position starts again.
            for (int32_t last = 0;;) {
                poll();
                const int32_t now = send(IMPULSE_GET_POSITION).toInt32Or(0);
                if (now < last)
                    break;
                last = now;
            }
        }
        while (poll()) { }
    }

private:
    OwnedBrain m_brain = makeBrain(OMX_BIN_DIR "/Ombrix");
};

// A tone of 440 Hz cut into pieces of 1.5 s, one file each; the last one
// resampled to lastRate.
std::vector<fs::path> cutTone(const fs::path& folder, const std::vector<std::string>& names, int lastRate)
{
    const fs::path whole = folder / "whole.wav";
    bench::runFfmpeg("-f lavfi -i sine=frequency=440:sample_rate=44100:duration="
            + std::to_string(1.5 * static_cast<double>(names.size())) + " -ac 2 -c:a pcm_f32le",
        whole);
    std::vector<fs::path> pieces;
    for (size_t i = 0; i < names.size(); ++i) {
        const auto start = static_cast<int64_t>(66150 * i);
        pieces.push_back(folder / names[i]);
        const int rate = i + 1 == names.size() ? lastRate : kRate;
        bench::runFfmpeg("-i '" + whole.string() + "' -af atrim=start_sample=" + std::to_string(start) + ":end_sample="
                + std::to_string(start + 66150) + ",asetpts=PTS-STARTPTS,aresample=" + std::to_string(rate),
            pieces.back());
    }
    return pieces;
}

// The longest run of silence between the first and the last sound, and how
// many samples more or fewer than expected lie between those. Silence is
// the sink's: zeros where no stream gave sound. The tone crosses zero
// between two samples, so a piece that follows without a gap reads 0 or 1;
// a threshold of 500 read 6 there.
void printGap(const char* what, const std::vector<int16_t>& heard, size_t expected)
{
    const auto loud = [](int16_t sample) { return sample != 0; };
    const auto first = std::find_if(heard.begin(), heard.end(), loud);
    const auto last = std::find_if(heard.rbegin(), heard.rend(), loud).base();
    size_t quiet = 0;
    size_t longest = 0;
    for (auto it = first; it < last; ++it) {
        quiet = loud(*it) ? 0 : quiet + 1;
        longest = std::max(longest, quiet);
    }
    const auto length = first < last ? static_cast<int64_t>(last - first) : 0;
    std::printf("%-28s gap %6zu samples (%.1f ms), length %+lld samples against the pieces\n", what, longest,
        1000.0 * static_cast<double>(longest) / kRate, static_cast<long long>(length - static_cast<int64_t>(expected)));
}

int run(const fs::path& folder, double seconds)
{
    SoundServer server(folder);
    AudioCell cell;
    struct Pair {
        const char* what;
        std::vector<std::string> names;
        int secondRate;
        bool named;
    };
    const Pair pairs[] = {
        { "same format (WAV, WAV)", { "a.wav", "b.wav" }, kRate, true },
        { "MP3 then Ogg", { "a.mp3", "b.ogg" }, kRate, true },
        { "44.1 then 48 kHz, named", { "c.wav", "d.wav" }, 48000, true },
        { "44.1 then 48 kHz, started", { "e.wav", "f.wav" }, 48000, false },
    };
    for (const auto& [what, names, secondRate, named] : pairs) {
        fs::create_directories(folder / names.front());
        const auto pieces = cutTone(folder / names.front(), names, secondRate);
        server.record();
        cell.playInTurn(pieces, named);
        std::this_thread::sleep_for(800ms);
        printGap(what, server.stop(), 66150 * pieces.size());
    }

    // A playlist of every base format, 3 s each, played through as often
    // as a round's seconds take.
    constexpr int kRounds = 3;
    std::vector<fs::path> playlist;
    const char* formats[] = { ".wav", ".mp3", ".ogg", ".flac" };
    for (int i = 0; static_cast<double>(i) * 3 < seconds / kRounds; ++i) {
        playlist.push_back(folder / ("track" + std::to_string(i) + formats[i % 4]));
        bench::runFfmpeg(
            "-f lavfi -i sine=frequency=" + std::to_string(300 + 50 * (i % 10)) + ":sample_rate=44100:duration=3 -ac 2",
            playlist.back());
    }
    std::vector<double> perMinute[2];  // started one by one, named to follow
    for (int round = 0; round < kRounds; ++round) {
        for (const bool named : { round % 2 == 1, round % 2 == 0 }) {
            const double before = bench::processCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            cell.playInTurn(playlist, named);
            const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
            perMinute[named ? 1 : 0].push_back((bench::processCpuSeconds() - before) / minutes);
        }
    }
    for (auto& rounds : perMinute)
        std::sort(rounds.begin(), rounds.end());
    const double named = perMinute[1][kRounds / 2];
    const double started = perMinute[0][kRounds / 2];
    std::printf("CPU per minute of playing    named to follow %.2f s (%.2f-%.2f), started one by one %.2f s "
                "(%.2f-%.2f): %.2fx\n",
        named, perMinute[1].front(), perMinute[1].back(), started, perMinute[0].front(), perMinute[0].back(),
        named / started);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    return bench::runInTemporaryFolder(
        "OmxGaplessBench", "omx-gapless-bench-", [seconds](const fs::path& folder) { return run(folder, seconds); });
}

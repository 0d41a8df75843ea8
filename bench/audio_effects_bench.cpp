// OmxAudioEffectsBench: what the engine's whole effects chain (tempo, pitch,
// echo, reverb, three equaliser bands) costs on top of decoding, next to the
// ffmpeg program doing the same work with its own filters, in the same run.
//
// It makes a 10-minute 192 kbit/s stereo MP3 in a temporary folder and, three
// times each in turn, keeping the best CPU time of each:
//   ours  the engine: a tempo channel with every effect on, decode() until 0;
//   A     FFmpeg's plain decode loop in this process (no effects);
//   B     the ffmpeg program with its filters doing the same chain, reverb
//         left out (FFmpeg has no filter like ours), single-threaded;
//   B0    the ffmpeg program decoding the same file with no filters, so that
//         B - B0 is what its filters cost.
// The child's CPU time comes from wait4(); it includes ffmpeg's start-up,
// which B - B0 cancels. It never fails on a number: the exit code is 0 unless
// the fixture cannot be made or a run fails.
#include "AudioEngine.h"
#include "bench_support.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using omx::audio::AudioEngine;
using omx::audio::EchoParameters;
using omx::audio::EffectType;
using omx::audio::EqualizerParameters;
using omx::audio::Handle;
using omx::audio::ReverbParameters;
using namespace omx::bench;

constexpr int kRate = 44100;
constexpr float kTempoPercent = 20.0F;  // 1.2 times as fast
constexpr float kPitchSemitones = -3.0F;
// Full dry and wet, no feedback: the sound once more, 1 s later.
constexpr EchoParameters kEcho { 0.999F, 0.999F, 0.0F, 1.0F };
// What the audio cell sets for reverb value 10: -0.012 * (20 - 10)^3 dB.
constexpr float kReverbMixDb = -12.0F;
// The cell's bass, mid and treble bands at +6, -3 and +4 dB.
constexpr EqualizerParameters kBands[]
    = { { 125.0F, 24.0F, 6.0F }, { 1000.0F, 16.0F, -3.0F }, { 8000.0F, 18.0F, 4.0F } };

// ---- Through the engine ----

bool addEffect(AudioEngine& engine, Handle channel, EffectType type, const omx::audio::EffectParameters& parameters)
{
    const Handle effect = engine.addEffect(channel, type);
    return effect != 0 && engine.setEffectParameters(effect, parameters);
}

// The reverb keeps its default room and takes only the cell's mix.
bool addReverb(AudioEngine& engine, Handle channel)
{
    const Handle effect = engine.addEffect(channel, EffectType::Reverb);
    const auto current = effect != 0 ? engine.effectParameters(effect) : std::nullopt;
    if (!current)
        return false;
    auto reverb = std::get<ReverbParameters>(*current);
    reverb.reverbMixDb = kReverbMixDb;
    return engine.setEffectParameters(effect, reverb);
}

// Playback's decode path with every effect on: opening, setting up and
// freeing count too, as they do for the references.
int64_t decodeThroughChain(const fs::path& path)
{
    AudioEngine& engine = AudioEngine::instance();
    const Handle channel = engine.openTempoChannel(path.string());
    if (channel == 0)
        return -1;
    bool ready = engine.setTempo(channel, kTempoPercent) && engine.setPitch(channel, kPitchSemitones)
        && addEffect(engine, channel, EffectType::Echo, kEcho) && addReverb(engine, channel);
    for (const EqualizerParameters& band : kBands)
        ready = ready && addEffect(engine, channel, EffectType::Equalizer, band);
    const auto info = engine.info(channel);
    std::vector<float> buffer(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(info ? info->channels : 2));
    int64_t frames = 0;
    int got = 0;
    while (ready && (got = engine.decode(channel, buffer.data(), kChunkFrames)) > 0)
        frames += got;
    engine.freeChannel(channel);
    return !ready || got < 0 ? -1 : frames;
}

// ---- The ffmpeg program ----

// The same chain in FFmpeg's filters. Pitch: -3 semitones is a factor of
// 2^(-3/12) = 0.840896; asetrate relabels 44,100 Hz as 37,084 Hz, which
// lowers the pitch and slows the sound by that factor, aresample brings it
// back to 44,100 Hz, and atempo 1/0.840896 = 1.189207 restores the tempo.
// Echo: aecho gives (in * in_gain + delayed * decay) * out_gain, so gains
// 1 and 0.999 with decay 1 give 0.999 * in + 0.999 * delayed, as ours does
// (its decay must be above 0). Equaliser widths are in octaves: 24
// semitones = 2, 16 = 1.333, 18 = 1.5.
std::string ffmpegFilters()
{
    const double pitch = std::pow(2.0, static_cast<double>(kPitchSemitones) / 12.0);
    char text[512];
    std::snprintf(text, sizeof text,
        "atempo=%.6f,asetrate=%ld,aresample=%d,atempo=%.6f,aecho=1:%.3f:%.0f:1,"
        "equalizer=f=%.0f:t=o:w=%.3f:g=%.0f,equalizer=f=%.0f:t=o:w=%.3f:g=%.0f,equalizer=f=%.0f:t=o:w=%.3f:g=%.0f",
        1.0 + kTempoPercent / 100.0, std::lround(kRate * pitch), kRate, 1.0 / pitch, static_cast<double>(kEcho.wetMix),
        kEcho.delaySeconds * 1000.0, static_cast<double>(kBands[0].centreHz), kBands[0].bandwidthSemitones / 12.0,
        static_cast<double>(kBands[0].gainDb), static_cast<double>(kBands[1].centreHz),
        kBands[1].bandwidthSemitones / 12.0, static_cast<double>(kBands[1].gainDb),
        static_cast<double>(kBands[2].centreHz), kBands[2].bandwidthSemitones / 12.0,
        static_cast<double>(kBands[2].gainDb));
    return text;
}

// The ffmpeg program decoding path, one thread for decoding and filtering,
// through filters when given. It writes interleaved 32-bit float to the null
// muxer, as the engine hands out, rather than the null muxer's default of
// 16-bit, which would add a conversion we do not do.
std::vector<std::string> ffmpegArguments(const fs::path& path, const std::string& filters)
{
    std::vector<std::string> arguments { "ffmpeg", "-nostdin", "-loglevel", "error", "-filter_threads", "1", "-threads",
        "1", "-i", path.string() };
    if (!filters.empty())
        arguments.insert(arguments.end(), { "-af", filters });
    arguments.insert(arguments.end(), { "-c:a", "pcm_f32le", "-f", "null", "-" });
    return arguments;
}

double seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs a program to its end; its CPU time (user + system) comes from wait4().
Cost runChild(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto wallBefore = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    rusage usage {};
    pid_t waited = 0;
    while ((waited = wait4(child, &status, 0, &usage)) < 0 && errno == EINTR) { }
    const auto wallAfter = std::chrono::steady_clock::now();
    if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command;
        for (const std::string& argument : arguments)
            command += (command.empty() ? "" : " ") + argument;
        throw std::runtime_error("failed: " + command);
    }
    return { std::chrono::duration<double>(wallAfter - wallBefore).count(),
        seconds(usage.ru_utime) + seconds(usage.ru_stime), 0 };
}

// ---- Reporting ----

struct Costs {
    Cost ours;
    Cost plain;  // A
    Cost ffmpegChain;  // B
    Cost ffmpegPlain;  // B0
};

Costs measureAll(const fs::path& mp3)
{
    const std::vector<std::string> chain = ffmpegArguments(mp3, ffmpegFilters());
    const std::vector<std::string> plain = ffmpegArguments(mp3, "");
    Costs result;
    for (int round = 0; round < kRounds; ++round) {
        const Cost ours = measure([&] { return decodeThroughChain(mp3); });
        const Cost a = measure([&] { return decodeWithFfmpeg(mp3); });
        const Cost b = runChild(chain);
        const Cost b0 = runChild(plain);
        const bool first = round == 0;
        result.ours = first ? ours : best(result.ours, ours);
        result.plain = first ? a : best(result.plain, a);
        result.ffmpegChain = first ? b : best(result.ffmpegChain, b);
        result.ffmpegPlain = first ? b0 : best(result.ffmpegPlain, b0);
    }
    return result;
}

void print(const Costs& c)
{
    const auto line = [](const char* name, const Cost& cost) {
        std::printf("  %-58s %7.3f s cpu  (%7.3f s wall)\n", name, cost.cpuSeconds, cost.wallSeconds);
    };
    std::printf("Best of %d, in turn; CPU = user + system.\n", kRounds);
    line("ours: engine, tempo +20 %, pitch -3, echo, reverb, 3 bands", c.ours);
    line("A:    FFmpeg plain decode loop, in this process", c.plain);
    line("B:    ffmpeg program, same chain without reverb", c.ffmpegChain);
    line("B0:   ffmpeg program, plain decode", c.ffmpegPlain);
    std::printf("  our output: %.1f s of audio from %.0f s (tempo 1.2 gives %.1f s)\n",
        static_cast<double>(c.ours.frames) / kRate, kFixtureSeconds, kFixtureSeconds / 1.2);
    std::printf("What the effects add: ours - A = %.3f s cpu, B - B0 = %.3f s cpu (FFmpeg without reverb)\n",
        c.ours.cpuSeconds - c.plain.cpuSeconds, c.ffmpegChain.cpuSeconds - c.ffmpegPlain.cpuSeconds);
    std::printf("our chain / plain decode (ours / A)       %6.3f\n", c.ours.cpuSeconds / c.plain.cpuSeconds);
    std::printf(
        "FFmpeg chain / plain decode (B / B0)      %6.3f\n", c.ffmpegChain.cpuSeconds / c.ffmpegPlain.cpuSeconds);
    std::printf("our chain (reverb included) / FFmpeg chain without reverb (ours / B)  %.3f  (target < 1.00)\n",
        c.ours.cpuSeconds / c.ffmpegChain.cpuSeconds);
}

int run(const fs::path& folder)
{
    const fs::path mp3 = folder / "rich.mp3";
    std::printf("Making a 10-minute 192 kbit/s stereo MP3 in %s ...\n", folder.c_str());
    std::fflush(stdout);
    try {
        runFfmpeg(richStereoSignal() + "-c:a libmp3lame -b:a 192k", mp3);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "OmxAudioEffectsBench: %s\n", error.what());
        return 1;
    }
    std::printf("Effects chain over a whole-file decode, decode(%d frames) until 0, one thread.\n"
                "FFmpeg's filters: %s\n",
        kChunkFrames, ffmpegFilters().c_str());
    std::fflush(stdout);
    try {
        print(measureAll(mp3));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "OmxAudioEffectsBench: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main()
{
    // The engine is linked in, so the codec layer is not beside it.
    AudioEngine::setCodecFolder(OMX_BIN_DIR "/Sonell");
    return runInTemporaryFolder("OmxAudioEffectsBench", "omx-effects-bench", run);
}

// OmxAudioDecodeBench: what the engine's decode path costs next to the
// decoding libraries' own loops, measured in the same run, and what playing
// a file in real time costs the process.
//
// It makes its fixtures in a temporary folder (10 minutes each of MP3, OGG
// Vorbis and an XM module), decodes each one as fast as it goes through the
// engine and through a plain library loop, three times each in turn, keeps
// the best of each, and prints the ratio. Then it plays the MP3 to the
// no-sound device for 10 s and prints the process's CPU use, and its ratio to
// the plain FFmpeg decode of the same stretch of sound. It never fails
// on a number: the exit code is 0 unless a fixture cannot be made or opened.
#include "AudioEngine.h"
#include "ModuleWriter.h"
#include "bench_support.h"

#include <libopenmpt/libopenmpt.hpp>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using omx::audio::AudioEngine;
using omx::audio::Handle;
using namespace omx::bench;

constexpr auto kWarmUp = std::chrono::seconds(1);
constexpr auto kPlayWindow = std::chrono::seconds(10);

// ---- Fixtures ----

void writeModule(const fs::path& output)
{
    // 78 patterns of 64 rows at speed 6, tempo 125: 78 * 64 * 0.12 s = 599.04 s.
    const std::vector<uint8_t> bytes = omx::fixtures::writeXm({ .patterns = 78, .speed = 6, .tempo = 125, .note = 57 });
    std::ofstream file(output, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + output.string());
}

// ---- Through the engine ----

// The decode path playback uses: a tempo channel at neutral tempo over the
// source, read in chunks until it ends. Opening and freeing count too, as
// they do for the reference loops.
int64_t decodeWithEngine(const fs::path& path)
{
    AudioEngine& engine = AudioEngine::instance();
    const Handle channel = engine.openTempoChannel(path.string());
    if (channel == 0)
        return -1;
    const auto info = engine.info(channel);
    std::vector<float> buffer(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(info ? info->channels : 2));
    int64_t frames = 0;
    int got = 0;
    while ((got = engine.decode(channel, buffer.data(), kChunkFrames)) > 0)
        frames += got;
    engine.freeChannel(channel);
    return got < 0 ? -1 : frames;
}

// ---- The libraries' own loops ----
// (FFmpeg's is decodeWithFfmpeg in bench_support.cpp, shared with the
// effects benchmark.)

// libopenmpt's own render loop. The song stops at its end, as the engine
// has it, instead of fading out for a while after it.
int64_t decodeWithOpenmpt(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    openmpt::module module(file);
    module.set_repeat_count(0);
    module.ctl_set_text("play.at_end", "stop");
    std::vector<float> buffer(static_cast<size_t>(kChunkFrames) * 2);
    int64_t frames = 0;
    while (const std::size_t got = module.read_interleaved_stereo(44100, kChunkFrames, buffer.data()))
        frames += static_cast<int64_t>(got);
    return frames;
}

// ---- Reporting ----

struct Pair {
    Cost engine;
    Cost reference;
};

Pair compare(const std::function<int64_t()>& engine, const std::function<int64_t()>& reference)
{
    Pair result;
    for (int round = 0; round < kRounds; ++round) {
        const Cost e = measure(engine);
        const Cost r = measure(reference);
        result.engine = round == 0 ? e : best(result.engine, e);
        result.reference = round == 0 ? r : best(result.reference, r);
    }
    return result;
}

void printPair(const char* format, const Pair& p, int rate)
{
    const double audio = static_cast<double>(p.engine.frames) / rate;
    std::printf("%-4s  %6.1f s audio  engine %6.3f s cpu (%6.3f s wall)  reference %6.3f s cpu (%6.3f s wall)  "
                "RTF engine %5.0fx reference %5.0fx  engine/reference %.3f cpu, %.3f wall (target <= 1.10)\n",
        format, audio, p.engine.cpuSeconds, p.engine.wallSeconds, p.reference.cpuSeconds, p.reference.wallSeconds,
        audio / p.engine.cpuSeconds, audio / p.reference.cpuSeconds, p.engine.cpuSeconds / p.reference.cpuSeconds,
        p.engine.wallSeconds / p.reference.wallSeconds);
    if (p.engine.frames != p.reference.frames)
        std::printf("      note: the engine gave %lld frames, the reference %lld\n",
            static_cast<long long>(p.engine.frames), static_cast<long long>(p.reference.frames));
    std::fflush(stdout);
}

// Plays the file to the no-sound device, which paces it in real time, and
// returns the process's CPU use over the window as a share of one core.
double playbackCpuShare(const fs::path& path, double& heardSeconds)
{
    AudioEngine& engine = AudioEngine::instance();
    if (!engine.openOutput(AudioEngine::kNoSoundDevice))
        throw std::runtime_error("cannot open the no-sound device");
    engine.setBufferLength(std::chrono::milliseconds(2000));
    engine.setUpdatePeriod(std::chrono::milliseconds(50));
    const Handle channel = engine.openTempoChannel(path.string());
    if (channel == 0 || !engine.play(channel, true))
        throw std::runtime_error("cannot play " + path.string());
    std::this_thread::sleep_for(kWarmUp);
    const double cpuBefore = processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    const int64_t positionBefore = engine.position(channel).value_or(0);
    std::this_thread::sleep_for(kPlayWindow);
    const double cpuAfter = processCpuSeconds();
    const auto wallAfter = std::chrono::steady_clock::now();
    const int64_t positionAfter = engine.position(channel).value_or(0);
    heardSeconds = engine.bytesToSeconds(channel, positionAfter - positionBefore).value_or(0);
    engine.stop(channel);
    engine.closeOutput();
    return (cpuAfter - cpuBefore) / std::chrono::duration<double>(wallAfter - wallBefore).count();
}

int run(const fs::path& folder)
{
    const fs::path mp3 = folder / "rich.mp3";
    const fs::path ogg = folder / "rich.ogg";
    const fs::path xm = folder / "tone.xm";
    std::printf("Making 10-minute fixtures in %s ...\n", folder.c_str());
    std::fflush(stdout);
    try {
        runFfmpeg(richStereoSignal() + "-c:a libmp3lame -b:a 192k", mp3);
        runFfmpeg(richStereoSignal() + "-c:a libvorbis -b:a 192k", ogg);
        writeModule(xm);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "OmxAudioDecodeBench: %s\n", error.what());
        return 1;
    }

    std::printf("Whole-file decode, best of %d, engine and reference in turn; both include opening and closing.\n"
                "Engine: openTempoChannel, decode(%d frames) until 0.\n"
                "Reference: FFmpeg's read/send/receive loop with swr_convert to interleaved float (the engine's\n"
                "conversion too), or libopenmpt's read_interleaved_stereo(44100, %d). RTF = audio s / CPU s.\n",
        kRounds, kChunkFrames, kChunkFrames);
    std::fflush(stdout);
    Pair mp3Costs;
    try {
        mp3Costs = compare([&] { return decodeWithEngine(mp3); }, [&] { return decodeWithFfmpeg(mp3); });
        printPair("MP3", mp3Costs, 44100);
        printPair("OGG", compare([&] { return decodeWithEngine(ogg); }, [&] { return decodeWithFfmpeg(ogg); }), 44100);
        printPair("XM", compare([&] { return decodeWithEngine(xm); }, [&] { return decodeWithOpenmpt(xm); }), 44100);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "OmxAudioDecodeBench: a fixture could not be decoded: %s\n", error.what());
        return 1;
    }

    double heard = 0;
    double share = 0;
    try {
        share = playbackCpuShare(mp3, heard);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "OmxAudioDecodeBench: %s\n", error.what());
        return 1;
    }
    // The decode alone of the same stretch, from the whole-file runs above:
    // e.g. 1.2 s of CPU for 600 s of audio is 0.2 % of a core at real time.
    const double mp3Audio = static_cast<double>(mp3Costs.reference.frames) / 44100.0;
    const double referenceShare = mp3Costs.reference.cpuSeconds / mp3Audio;
    const double engineDecodeShare = mp3Costs.engine.cpuSeconds / mp3Audio;
    std::printf("Playback of the MP3 to the no-sound device (buffer 2000 ms, update 50 ms), %lld s after %lld s "
                "warm-up, %.2f s heard:\n"
                "  process CPU %.3f %% of one core (target < 0.5 %%)\n"
                "  reference: plain FFmpeg decode of the same %lld s costs %.1f ms = %.3f %% of one core "
                "(engine decode path alone %.3f %%)\n"
                "  playback CPU / decode-only CPU %.2f (target <= 3)\n",
        static_cast<long long>(kPlayWindow.count()), static_cast<long long>(kWarmUp.count()), heard, share * 100.0,
        static_cast<long long>(kPlayWindow.count()), referenceShare * static_cast<double>(kPlayWindow.count()) * 1000.0,
        referenceShare * 100.0, engineDecodeShare * 100.0, share / referenceShare);
    return 0;
}

}  // namespace

int main()
{
    // The engine is linked in, so the codec layer is not beside it.
    AudioEngine::setCodecFolder(OMX_BIN_DIR "/Sonell");
    return runInTemporaryFolder("OmxAudioDecodeBench", "omx-decode-bench", run);
}

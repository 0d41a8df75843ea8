#pragma once
// What the audio benchmarks share: the CPU clock, the fixture signal, the
// temporary folder and FFmpeg's plain decode loop, the reference each of
// them measures the engine against.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace omx::bench {

// Frames asked for per call, as a player's decode loop would: 4096 frames
// of 44.1 kHz stereo float = 93 ms of sound, 32 KiB.
constexpr int kChunkFrames = 4096;
constexpr int kRounds = 3;
constexpr double kFixtureSeconds = 600.0;

// What one decoding run cost. Wall time of a single-threaded loop is the
// finer clock; CPU time (user + system of the whole process) leaves out the
// time the other core's work kept us waiting.
struct Cost {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    int64_t frames = 0;
};

// User + system time of this process so far.
double processCpuSeconds();

// Runs work, which returns the frames it decoded (negative on failure, which
// throws std::runtime_error).
Cost measure(const std::function<int64_t()>& work);

// The lower time of each clock; the frames of b.
Cost best(const Cost& a, const Cost& b);

// Runs the ffmpeg program with arguments, writing output; throws when it
// fails or writes nothing.
void runFfmpeg(const std::string& arguments, const std::filesystem::path& output);

// ffmpeg input arguments for kFixtureSeconds of 44.1 kHz stereo: a different
// tone in each ear over independent pink noise in each, so a codec cannot
// fold the channels into one or coast on a pure tone, and the decoder works
// about as hard as on music.
std::string richStereoSignal();

// Runs a benchmark in a new, empty folder under the system's temporary
// folder, and removes the folder afterwards. A failure to make the folder,
// or an exception, is reported on stderr under the program's name and gives 1.
int runInTemporaryFolder(
    const char* program, const std::string& prefix, const std::function<int(const std::filesystem::path&)>& run);

// FFmpeg's plain decode loop, converting every frame to interleaved 32-bit
// float with libswresample as the engine does, so both do the same work.
// Returns the frames decoded, -1 when the file cannot be decoded.
int64_t decodeWithFfmpeg(const std::filesystem::path& path);

}  // namespace omx::bench

// Sequences of impulses with arbitrary values, sent to the real audio cell
// playing a short file to the no-sound device. Every call must return at
// once: one that takes more than a second is a finding (abort).
//
// An input is a list of steps of 5 bytes: what to do, then a 32-bit value
// (little-endian) that goes with it.
//
// The no-sound device plays 1,000 times as fast as sound is heard, so a
// track plays to its end, and on into the one named to follow, within the
// few steps of an input rather than in its real time. Each input gets a
// cell of its own and ends with IMPULSE_SHUTDOWN, which closes the output
// and frees every channel; the engine is kept, with nothing of an input
// left in it but handle numbers and, for well under a millisecond, a
// channel playing out its last sound.
#include "Impulses.h"
#include "Voice.h"

#include <QLoggingCategory>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace omx;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(1);
constexpr size_t kMaxSteps = 64;
constexpr int kDeviceSpeed = 1000;

// The call being made and since when (0: none), for the watchdog.
std::atomic<int32_t> g_impulse { 0 };
std::atomic<int64_t> g_since { 0 };

int64_t now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void watch()
{
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int64_t since = g_since.load();
        if (since != 0 && now() - since > std::chrono::nanoseconds(kPatience).count()) {
            std::fprintf(stderr, "audio_impulses: impulse %d has not returned within 1 s\n", g_impulse.load());
            std::abort();
        }
    }
}

// 50 ms of a 440 Hz tone, 16-bit mono at 22,050 Hz, so that tracks end
// often. The playing thread decodes every track played through tempo,
// pitch and the effects; at 0.3 s that took most of the time of an input.
void writeShortWav(const std::filesystem::path& file)
{
    constexpr uint32_t kRate = 22050;
    constexpr uint32_t kFrames = kRate / 20;
    std::string bytes = "RIFF";
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(36 + kFrames * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(kFrames * 2, 4);
    for (uint32_t i = 0; i < kFrames; ++i) {
        const double sample = 8000 * std::sin(2 * std::numbers::pi * 440 * i / kRate);
        put(static_cast<uint16_t>(static_cast<int16_t>(sample)), 2);
    }
    std::ofstream(file, std::ios::binary) << bytes;
}

struct Setup {
    std::filesystem::path folder;
    std::string wav;
    std::string missing;
};

const Setup& setup()
{
    static const Setup ready = [] {
        Setup made;
        std::string pattern = (std::filesystem::temp_directory_path() / "omx-impulses-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        made.folder = pattern;
        made.wav = (made.folder / "short.wav").string();
        made.missing = (made.folder / "missing.mp3").string();
        writeShortWav(made.wav);
        // No sound server and no ALSA device answer, so the cell falls back to
        // the no-sound device, which plays into nothing.
        setenv("PULSE_SERVER", ("unix:" + (made.folder / "no-server").string()).c_str(), 1);
        std::ofstream(made.folder / "empty.conf");
        setenv("ALSA_CONFIG_PATH", (made.folder / "empty.conf").c_str(), 1);
        // The cell is linked in, so the codec layer is not beside it.
        audio::AudioEngine::setCodecFolder(OMX_BIN_DIR "/Sonell");
        audio::AudioEngine::instance().setNoSoundSpeed(kDeviceSpeed);
        // Every refused device would be logged at every start of playback.
        QLoggingCategory::setFilterRules("ombrix.audio.warning=false");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(setup().folder, ignored);
        });
        std::thread(watch).detach();
        return made;
    }();
    return ready;
}

int32_t send(const ObjectRef& voice, int32_t uMsg, Variant wParam, Variant lParam1 = 0)
{
    Variant message = uMsg;
    Variant lParam2 = false;
    Variant result;
    g_impulse = uMsg;
    g_since = now();
    callLateBound(voice, "ProcessImpulse", { &message, &wParam, &lParam1, &lParam2 }, result);
    g_since = 0;
    return result.toInt32Or(-1);
}

// What a step does, by its first byte modulo the count.
void step(const ObjectRef& voice, uint8_t what, int32_t value)
{
    const Setup& files = setup();
    static constexpr int32_t kPlain[] = { IMPULSE_START, IMPULSE_SHUTDOWN, IMPULSE_GET_FILE_TYPES, IMPULSE_STOP,
        IMPULSE_GET_POSITION, IMPULSE_GET_LENGTH, IMPULSE_IS_ACTIVE, IMPULSE_GET_TIME_TEXT, IMPULSE_GET_LENGTH_TEXT,
        IMPULSE_GET_FREQUENCY, IMPULSE_GET_BITS, IMPULSE_GET_CHANNELS, IMPULSE_GET_BITRATE, IMPULSE_SET_VOLUME,
        IMPULSE_SEEK, IMPULSE_SET_TEMPO, IMPULSE_SET_PITCH, IMPULSE_SET_ECHO, IMPULSE_SET_REVERB, IMPULSE_SET_BASS,
        IMPULSE_SET_MID, IMPULSE_SET_TREBLE, IMPULSE_QUERY_FAMILY, IMPULSE_AUDIO_FAMILY };
    constexpr uint8_t kPlainCount = std::size(kPlain);
    switch (what % (kPlainCount + 8)) {
    case kPlainCount:
        send(voice, IMPULSE_PLAY_FILE, 0, files.wav);
        break;
    case kPlainCount + 1:
        send(voice, IMPULSE_PLAY_FILE, 0, value % 2 == 0 ? files.missing : files.folder.string());
        break;
    case kPlainCount + 2:
        send(voice, IMPULSE_PAUSE, value % 2 != 0);
        break;
    case kPlainCount + 3:
        send(voice, IMPULSE_GET_SPECTRUM, value,
            std::vector<float>(static_cast<size_t>((static_cast<uint32_t>(value) >> 20) % 300)));
        break;
    case kPlainCount + 4:
        send(voice, IMPULSE_IS_PLAYABLE, std::to_string(value) + ".mp3");
        break;
    case kPlainCount + 5:
        // Any code at all, with the value as every parameter.
        send(voice, value, value, value);
        break;
    case kPlainCount + 6:
        // Lets the channel play on for up to 50 ms of the device's time, to
        // its end at times.
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<uint32_t>(value) % 50 * 1000 / kDeviceSpeed));
        break;
    case kPlainCount + 7: {
        // The item to follow: one that plays on without a gap, one that
        // does not open, or none.
        const std::string next[] = { files.wav, files.missing, files.folder.string(), "" };
        send(voice, IMPULSE_SET_NEXT_ITEM, next[static_cast<uint32_t>(value) % std::size(next)]);
        break;
    }
    default:
        send(voice, kPlain[what % (kPlainCount + 8)], value, value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setup();
    // A cell of its own for each input, so that no setting carries over.
    const ObjectRef voice = makeObject<Voice>();
    for (size_t at = 0, steps = 0; at + 5 <= size && steps < kMaxSteps; at += 5, ++steps) {
        uint32_t value = 0;
        std::memcpy(&value, data + at + 1, 4);
        step(voice, data[at], static_cast<int32_t>(value));
    }
    send(voice, IMPULSE_SHUTDOWN, 0);
    return 0;
}

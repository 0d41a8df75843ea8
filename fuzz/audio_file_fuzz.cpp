// Files handed to the audio engine: whatever a user drops on the player.
// The engine is kept across inputs; each input's channels are freed before
// the next one.
#include "AudioEngine.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A few thousand frames reach every kind of packet the decoders meet in a
// small input; what a tracker module or a long silence makes of a few bytes
// would otherwise decode for minutes.
constexpr int kMaxFrames = 8192;
constexpr int kFramesPerRead = 4096;

void decodeSome(omx::audio::AudioEngine& engine, omx::audio::Handle source)
{
    const omx::audio::Handle channel = engine.createTempoChannel(source);
    // A source no channel carries (a rate or channel count out of range)
    // stays the caller's; kept, it would pile up in the engine.
    if (channel == 0) {
        engine.freeChannel(source);
        return;
    }
    // Up to 16 channels; made once, as the zeroing alone took a tenth of the time.
    static std::vector<float> buffer(kFramesPerRead * 16);
    for (int total = 0, got = 1; got > 0 && total < kMaxFrames; total += got)
        got = engine.decode(channel, buffer.data(), kFramesPerRead);
    engine.freeChannel(channel);
}

omx::audio::AudioEngine& engine()
{
    static auto& made = []() -> omx::audio::AudioEngine& {
        // The engine is linked in, so the codec layer is not beside it.
        omx::audio::AudioEngine::setCodecFolder(OMX_BIN_DIR "/Sonell");
        // Most inputs are refused, each with a warning.
        QLoggingCategory::setFilterRules("ombrix.audio.warning=false");
        return omx::audio::AudioEngine::instance();
    }();
    return made;
}

const std::string& inputFile()
{
    static const std::string file = [] {
        std::string name = "/tmp/omx-audio-fuzz-" + std::to_string(::getpid());
        std::atexit([] { std::remove(inputFile().c_str()); });
        return name;
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& file = inputFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // As the audio cell opens a file: a tracker module only when FFmpeg
    // refuses it (and FFmpeg refuses what libopenmpt's look at the first
    // bytes takes for a module).
    auto source = engine().openFile(file);
    if (source == 0)
        source = engine().openModule(file);
    if (source != 0)
        decodeSome(engine(), source);
    return 0;
}

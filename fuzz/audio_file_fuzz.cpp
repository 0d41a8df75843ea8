// Files handed to the audio engine: whatever a user drops on the player.
#include "AudioEngine.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Decodes at most a minute of stereo at 48 kHz, so one input cannot run for long.
void decodeAll(omx::audio::AudioEngine& engine, omx::audio::Handle source)
{
    const omx::audio::Handle channel = engine.createTempoChannel(source);
    std::vector<float> buffer(4096 * 8);
    for (int total = 0, got = 1; got > 0 && total < 48000 * 60; total += got)
        got = engine.decode(channel, buffer.data(), 4096);
    engine.freeChannel(channel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = "/tmp/omx-audio-fuzz-" + std::to_string(::getpid());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    static auto& engine = []() -> omx::audio::AudioEngine& {
        // The engine is linked in, so the codec layer is not beside it.
        omx::audio::AudioEngine::setCodecFolder(OMX_BIN_DIR "/Sonell");
        return omx::audio::AudioEngine::instance();
    }();
    if (const auto source = engine.openFile(file))
        decodeAll(engine, source);
    if (const auto source = engine.openModule(file))
        decodeAll(engine, source);
    std::remove(file.c_str());
    return 0;
}

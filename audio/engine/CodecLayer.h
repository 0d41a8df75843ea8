#pragma once

#include "OpenError.h"
#include "Sink.h"
#include "Source.h"
#include "TempoProcessor.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace omx::audio {

// Everything of the engine that needs FFmpeg, libopenmpt, SoundTouch,
// PulseAudio or ALSA. It lives in a library of its own (libomxcodecs.so,
// beside the audio cell) so that loading the cell maps none of the ~150
// libraries those pull in; the engine loads it on a thread of its own
// (CodecLayerLoader). Nothing it answers throws.
class CodecLayer {
public:
    virtual ~CodecLayer() = default;
    // A file, or an http://, https:// or ftp:// stream, decoded with FFmpeg;
    // empty when it cannot be opened or holds no audio, and then error says why.
    virtual std::unique_ptr<Source> openFile(const std::string& address, OpenError& error) = 0;
    // A tracker module decoded with libopenmpt; empty when it is none.
    virtual std::unique_ptr<Source> openModule(const std::string& path, OpenError& error) = 0;
    // The loudness tags of a file a format plug-in decodes; none when it has none.
    virtual ReplayGain readReplayGain(const std::string& path) = 0;
    virtual std::unique_ptr<TempoProcessor> makeTempoProcessor(int rate, int channels) = 0;
    // The source resampled to another rate with libswresample, and a mono
    // one spread over every channel; empty when it cannot be (more than one
    // channel to another count).
    virtual std::unique_ptr<Source> convert(std::unique_ptr<Source> source, SoundFormat format) = 0;
    // The real device to use: the PulseAudio server when one answers
    // (PipeWire answers for it too), else ALSA's default device; empty when
    // neither works.
    virtual std::optional<OutputKind> findRealOutput() = 0;
    // A stream on the given device; empty when it cannot be opened. buffer is
    // how much the device may hold ahead of what is heard, start how much it
    // waits for before it starts playing (again, after running dry). The
    // no-sound device plays noSoundSpeed times as fast as sound is heard.
    virtual std::unique_ptr<Sink> openSink(OutputKind kind, int rate, int channels, std::chrono::milliseconds buffer,
        std::chrono::milliseconds start, int noSoundSpeed)
        = 0;
    // Magnitudes of a 512-sample FFT: bin k holds the frequency k * rate / 512,
    // e.g. at 44.1 kHz bin 12 is about 1,034 Hz. A full-scale sine gives
    // about 0.5 in its bin (a Hann window halves a pure tone's peak).
    virtual std::array<float, 256> spectrumOf(const std::vector<float>& samples) = 0;
};

}  // namespace omx::audio

// The library's one entry point: the layer, which lives as long as the
// library. Never null.
extern "C" omx::audio::CodecLayer* OmxCodecLayer();

namespace omx::audio {
// One dot, so it is neither a cell ("App.Class.so") nor a format plug-in.
inline constexpr const char* kCodecLayerFileName = "libomxcodecs.so";
inline constexpr const char* kCodecLayerEntryPoint = "OmxCodecLayer";
}  // namespace omx::audio

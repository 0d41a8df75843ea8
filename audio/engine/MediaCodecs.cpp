#include "CodecLayer.h"
#include "ConvertedSource.h"
#include "FftMagnitudes.h"
#include "FileSource.h"
#include "ModuleSource.h"
#include "Sinks.h"
#include "SoundTouchTempo.h"

extern "C" {
#include <libavutil/log.h>
}
#include <alsa/asoundlib.h>

namespace omx::audio {

namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...)
{
}

// The codec layer over FFmpeg, libopenmpt, SoundTouch, PulseAudio and ALSA.
class MediaCodecs final : public CodecLayer {
public:
    MediaCodecs()
    {
        // Failures reach the caller as results and the log as their reasons
        // (ombrix.audio); the libraries' own messages would only clutter the
        // terminal the player was started from.
        av_log_set_level(AV_LOG_QUIET);
        snd_lib_error_set_handler(&ignoreAlsaMessage);
    }

    std::unique_ptr<Source> openFile(const std::string& address, OpenError& error) override
    {
        return FileSource::open(address, error);
    }
    std::unique_ptr<Source> openModule(const std::string& path, OpenError& error) override
    {
        return ModuleSource::open(path, error);
    }
    ReplayGain readReplayGain(const std::string& path) override { return FileSource::readReplayGain(path); }
    std::unique_ptr<TempoProcessor> makeTempoProcessor(int rate, int channels) override
    {
        return std::make_unique<SoundTouchTempo>(rate, channels);
    }
    std::unique_ptr<Source> convert(std::unique_ptr<Source> source, SoundFormat format) override
    {
        return ConvertedSource::open(std::move(source), format);
    }
    std::optional<OutputKind> findRealOutput() override { return audio::findRealOutput(); }
    std::unique_ptr<Sink> openSink(OutputKind kind, int rate, int channels, std::chrono::milliseconds buffer,
        std::chrono::milliseconds start, int noSoundSpeed) override
    {
        return audio::openSink(kind, rate, channels, buffer, start, noSoundSpeed);
    }
    std::array<float, 256> spectrumOf(const std::vector<float>& samples) override { return audio::spectrumOf(samples); }
};

}  // namespace

}  // namespace omx::audio

extern "C" __attribute__((visibility("default"))) omx::audio::CodecLayer* OmxCodecLayer()
{
    static omx::audio::MediaCodecs layer;
    return &layer;
}

// Opus in Ogg through libopusfile, the format's own decoder. It always
// decodes at 48 kHz, the rate Opus works in, whatever rate the file names as
// its source's.
#include "FormatPlugin.h"

#include <opusfile.h>

#include <algorithm>
#include <cstdint>
#include <new>

struct OmxFormatDecoder {
    OggOpusFile* file = nullptr;
    int32_t channels = 0;
    // Chained streams whose links differ in channel count are mixed to
    // stereo, so the piece keeps one layout from start to end.
    bool mixToStereo = false;
    int64_t lengthFrames = 0;

    ~OmxFormatDecoder()
    {
        if (file != nullptr)
            op_free(file);
    }
};

namespace {

constexpr int32_t kOpusRate = 48000;

const OmxFormat kFormats[] = { { "Opus", "*.opus" } };
const OmxFormatInfo kInfo = { OMX_FORMAT_PLUGIN_VERSION, 1, kFormats };

}  // namespace

extern "C" {

const OmxFormatInfo* OmxFormatGetInfo(void)
{
    return &kInfo;
}

OmxFormatDecoder* OmxFormatOpen(const char* path)
{
    if (path == nullptr)
        return nullptr;
    int error = 0;
    OggOpusFile* file = op_open_file(path, &error);
    if (file == nullptr)
        return nullptr;
    auto* decoder = new (std::nothrow) OmxFormatDecoder;
    if (decoder == nullptr) {
        op_free(file);
        return nullptr;
    }
    decoder->file = file;
    decoder->channels = op_channel_count(file, 0);
    for (int link = 1; link < op_link_count(file); ++link) {
        if (op_channel_count(file, link) != decoder->channels)
            decoder->mixToStereo = true;
    }
    if (decoder->mixToStereo)
        decoder->channels = 2;
    const ogg_int64_t total = op_pcm_total(file, -1);
    decoder->lengthFrames = total > 0 ? total : 0;
    return decoder;
}

int32_t OmxFormatRead(OmxFormatDecoder* decoder, float* interleaved, int32_t frames)
{
    if (decoder == nullptr || interleaved == nullptr || frames < 0)
        return -1;
    int32_t written = 0;
    while (written < frames) {
        float* out = interleaved + static_cast<ptrdiff_t>(written) * decoder->channels;
        // In samples, which for a huge request would not fit an int.
        const int room
            = static_cast<int>(std::min<int64_t>(frames - written, INT32_MAX / decoder->channels) * decoder->channels);
        const int got = decoder->mixToStereo ? op_read_float_stereo(decoder->file, out, room)
                                             : op_read_float(decoder->file, out, room, nullptr);
        // A hole (lost or damaged pages) is reported once; decoding goes on after it.
        if (got == OP_HOLE)
            continue;
        if (got <= 0)
            break;
        written += got;
    }
    return written;
}

int32_t OmxFormatSeek(OmxFormatDecoder* decoder, int64_t frame)
{
    return decoder != nullptr && frame >= 0 && op_pcm_seek(decoder->file, frame) == 0 ? 1 : 0;
}

int64_t OmxFormatLength(const OmxFormatDecoder* decoder)
{
    return decoder != nullptr ? decoder->lengthFrames : 0;
}

int32_t OmxFormatSampleRate(const OmxFormatDecoder* decoder)
{
    return decoder != nullptr ? kOpusRate : 0;
}

int32_t OmxFormatChannels(const OmxFormatDecoder* decoder)
{
    return decoder != nullptr ? decoder->channels : 0;
}

void OmxFormatClose(OmxFormatDecoder* decoder)
{
    delete decoder;
}

}  // extern "C"

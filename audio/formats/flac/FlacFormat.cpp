// FLAC through libFLAC, the format's own decoder.
#include "FormatPlugin.h"

#include <FLAC/stream_decoder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

struct OmxFormatDecoder {
    FLAC__StreamDecoder* flac = nullptr;
    bool hasStreamInfo = false;
    int32_t sampleRate = 0;
    int32_t channels = 0;
    uint32_t bitsPerSample = 0;
    int64_t lengthFrames = 0;
    // What libFLAC decoded beyond what was asked for: it hands out whole
    // frames of up to 65,535 samples per channel, one at a time, which land
    // here from pendingStart to pendingEnd. Made once, for the largest frame
    // the format allows (2 MiB at 8 channels), without exceptions: none may
    // pass through libFLAC's C code or out of this interface.
    std::unique_ptr<float[]> pending;
    size_t capacity = 0;
    size_t pendingStart = 0;
    size_t pendingEnd = 0;
    // A frame that does not fit the stream information ends the piece.
    bool broken = false;

    ~OmxFormatDecoder()
    {
        if (flac != nullptr) {
            FLAC__stream_decoder_finish(flac);
            FLAC__stream_decoder_delete(flac);
        }
    }
};

namespace {

const OmxFormat kFormats[] = { { "FLAC", "*.flac;*.fla" } };
constexpr size_t kMaxBlockSize = 65535;
const OmxFormatInfo kInfo = { OMX_FORMAT_PLUGIN_VERSION, 1, kFormats };

FLAC__StreamDecoderWriteStatus takeFrame(
    const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const buffer[], void* data)
{
    auto& decoder = *static_cast<OmxFormatDecoder*>(data);
    const auto channels = static_cast<int32_t>(frame->header.channels);
    if (!decoder.hasStreamInfo || channels != decoder.channels
        || frame->header.bits_per_sample != decoder.bitsPerSample) {
        decoder.broken = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    // Full scale of b-bit samples is 2^(b-1): 16-bit 32767 becomes 0.99997.
    const float scale = 1.0F / static_cast<float>(std::ldexp(1.0, static_cast<int>(decoder.bitsPerSample) - 1));
    if (decoder.pendingStart == decoder.pendingEnd)
        decoder.pendingStart = decoder.pendingEnd = 0;
    const size_t blockSize = frame->header.blocksize;
    if (blockSize * static_cast<size_t>(channels) > decoder.capacity - decoder.pendingEnd) {
        decoder.broken = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    float* out = decoder.pending.get() + decoder.pendingEnd;
    for (size_t i = 0; i < blockSize; ++i) {
        for (int32_t c = 0; c < channels; ++c)
            *out++ = static_cast<float>(buffer[c][i]) * scale;
    }
    decoder.pendingEnd += blockSize * static_cast<size_t>(channels);
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void takeMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data)
{
    auto& decoder = *static_cast<OmxFormatDecoder*>(data);
    if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO)
        return;
    const FLAC__StreamMetadata_StreamInfo& info = metadata->data.stream_info;
    decoder.capacity = kMaxBlockSize * info.channels;
    decoder.pending.reset(new (std::nothrow) float[decoder.capacity]);
    decoder.hasStreamInfo = decoder.pending != nullptr;
    decoder.sampleRate = static_cast<int32_t>(info.sample_rate);
    decoder.channels = static_cast<int32_t>(info.channels);
    decoder.bitsPerSample = info.bits_per_sample;
    decoder.lengthFrames = static_cast<int64_t>(info.total_samples);
}

// Damaged frames are skipped: libFLAC finds the next one by itself.
void ignoreError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*)
{
}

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
    std::unique_ptr<OmxFormatDecoder> decoder(new (std::nothrow) OmxFormatDecoder);
    if (!decoder)
        return nullptr;
    decoder->flac = FLAC__stream_decoder_new();
    if (decoder->flac == nullptr
        || FLAC__stream_decoder_init_file(decoder->flac, path, &takeFrame, &takeMetadata, &ignoreError, decoder.get())
            != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        return nullptr;
    // Files that are no FLAC end here without stream information.
    if (!FLAC__stream_decoder_process_until_end_of_metadata(decoder->flac) || !decoder->hasStreamInfo
        || decoder->sampleRate <= 0 || decoder->channels <= 0 || decoder->bitsPerSample < 4
        || decoder->bitsPerSample > 32)
        return nullptr;
    return decoder.release();
}

int32_t OmxFormatRead(OmxFormatDecoder* decoder, float* interleaved, int32_t frames)
{
    if (decoder == nullptr || interleaved == nullptr || frames < 0)
        return -1;
    const auto channels = static_cast<size_t>(decoder->channels);
    int32_t written = 0;
    while (written < frames) {
        const size_t available = (decoder->pendingEnd - decoder->pendingStart) / channels;
        if (available > 0) {
            const size_t taken = std::min(available, static_cast<size_t>(frames - written));
            std::memcpy(interleaved + static_cast<size_t>(written) * channels,
                decoder->pending.get() + decoder->pendingStart, taken * channels * sizeof(float));
            decoder->pendingStart += taken * channels;
            written += static_cast<int32_t>(taken);
            continue;
        }
        if (decoder->broken || FLAC__stream_decoder_get_state(decoder->flac) == FLAC__STREAM_DECODER_END_OF_STREAM
            || !FLAC__stream_decoder_process_single(decoder->flac))
            break;
    }
    return written;
}

int32_t OmxFormatSeek(OmxFormatDecoder* decoder, int64_t frame)
{
    if (decoder == nullptr || frame < 0 || (decoder->lengthFrames > 0 && frame >= decoder->lengthFrames))
        return 0;
    // libFLAC hands the frame at the target to the write callback while it
    // seeks, starting exactly at the target sample.
    decoder->pendingStart = decoder->pendingEnd = 0;
    decoder->broken = false;
    if (FLAC__stream_decoder_seek_absolute(decoder->flac, static_cast<FLAC__uint64>(frame)))
        return 1;
    // A failed seek leaves the decoder unusable until it is flushed.
    FLAC__stream_decoder_flush(decoder->flac);
    decoder->pendingStart = decoder->pendingEnd = 0;
    return 0;
}

int64_t OmxFormatLength(const OmxFormatDecoder* decoder)
{
    return decoder != nullptr ? decoder->lengthFrames : 0;
}

int32_t OmxFormatSampleRate(const OmxFormatDecoder* decoder)
{
    return decoder != nullptr ? decoder->sampleRate : 0;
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

#include "FileSource.h"

#include "AsciiCase.h"
#include "AudioLog.h"
#include "ModuleSource.h"
#include "NetworkAddress.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace omx::audio {

// FFmpeg's objects for one open address, released together.
namespace {

// ID3v2 TXXX frames and Vorbis comments alike, in the file's tags or its
// sound's (the first one found).
ReplayGain replayGainIn(const AVFormatContext& format)
{
    return replayGainOf([&](std::string_view name) -> std::optional<std::string_view> {
        const std::string key(name);
        if (const AVDictionaryEntry* entry = av_dict_get(format.metadata, key.c_str(), nullptr, 0))
            return entry->value;
        for (unsigned i = 0; i < format.nb_streams; ++i) {
            if (const AVDictionaryEntry* entry = av_dict_get(format.streams[i]->metadata, key.c_str(), nullptr, 0))
                return entry->value;
        }
        return std::nullopt;
    });
}

}  // namespace

struct FileSource::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* converter = nullptr;
    // The sample format the converter was set up for.
    AVSampleFormat convertedFormat = AV_SAMPLE_FMT_NONE;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int stream = -1;
    bool inputEnded = false;
    // Converted samples not handed out yet, interleaved.
    std::vector<float> pending;
    size_t pendingStart = 0;
    // Set to make FFmpeg give up whatever it waits for.
    std::atomic<bool> interrupted { false };

    ~Decoder()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&converter);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace {

// FFmpeg's words for an error code, e.g. "Connection refused".
std::string reasonOf(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// FFmpeg knows its protocols by their names in small letters only.
std::string withSmallScheme(std::string address)
{
    const size_t end = std::min(address.find("://"), address.size());
    return lowerAscii(address.substr(0, end)) + address.substr(end);
}

// FFmpeg asks this while it waits; non-zero makes it give up.
int isSet(void* flag)
{
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

// Whether the first bytes of a file, its name aside, are plainly those of a
// format FFmpeg knows: an Ogg file or an MP3 with its tag, cut short, are;
// a text file or random bytes named ".mp3" are not. FFmpeg finds an MP3
// frame in one of every few blocks of random bytes, with the lowest score,
// 1 of 100; the files it knows score 25 or more. A tag at the start stands
// for an MP3 whatever follows it.
bool looksLikeSomeFormat(const std::string& path)
{
    constexpr int kHeadSize = 4096;
    std::vector<unsigned char> head(kHeadSize + AVPROBE_PADDING_SIZE, 0);
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(head.data()), kHeadSize);
    const int size = static_cast<int>(file.gcount());
    if (size >= 3 && std::memcmp(head.data(), "ID3", 3) == 0)
        return true;
    AVProbeData probe { "", head.data(), size, nullptr };
    int score = 0;
    return av_probe_input_format3(&probe, 1, &score) != nullptr && score >= AVPROBE_SCORE_RETRY;
}

// Why avformat_open_input failed, in the engine's terms.
OpenError openErrorOf(int error, const std::string& address, bool network)
{
    switch (error) {
    case AVERROR(ENOENT):
    case AVERROR_HTTP_NOT_FOUND:
        return OpenError::NotFound;
    case AVERROR(EACCES):
    case AVERROR(EPERM):
    case AVERROR_HTTP_UNAUTHORIZED:
    case AVERROR_HTTP_FORBIDDEN:
        return OpenError::NoAccess;
    case AVERROR_INVALIDDATA:
        return network                     ? OpenError::NotSupported
            : looksLikeSomeFormat(address) ? OpenError::Damaged
                                           : OpenError::NotSupported;
    default:
        break;
    }
    if (network)
        return OpenError::Network;
    std::error_code sizeError;
    // An empty file named ".mp3" is an MP3 with nothing left in it.
    if (std::filesystem::file_size(address, sizeError) == 0 && !sizeError)
        return OpenError::Damaged;
    return looksLikeSomeFormat(address) ? OpenError::Damaged : OpenError::NotSupported;
}

}  // namespace

std::unique_ptr<FileSource> FileSource::open(const std::string& givenAddress, OpenError& error)
{
    const bool network = isNetworkAddress(givenAddress);
    const std::string address = network ? withSmallScheme(givenAddress) : givenAddress;
    // Whatever fails after FFmpeg has taken the bytes for a format of its own.
    error = network ? OpenError::Network : OpenError::Damaged;
    if (!network && looksLikeModule(address)) {
        qCDebug(audioLog, "%s is a tracker module, left to libopenmpt", address.c_str());
        error = OpenError::NotSupported;
        return nullptr;
    }
    auto decoder = std::make_unique<Decoder>();
    decoder->format = avformat_alloc_context();
    if (decoder->packet == nullptr || decoder->frame == nullptr || decoder->format == nullptr) {
        qCWarning(audioLog, "FFmpeg has no memory to open %s", address.c_str());
        return nullptr;
    }
    decoder->format->interrupt_callback = { &isSet, &decoder->interrupted };
    AVDictionary* options = nullptr;
    if (network)
        av_dict_set_int(&options, "rw_timeout", kNetworkTimeoutMicroseconds, 0);
    int result = avformat_open_input(&decoder->format, address.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        qCWarning(audioLog, "FFmpeg cannot open %s: %s", address.c_str(), reasonOf(result).c_str());
        error = openErrorOf(result, address, network);
        return nullptr;
    }
    if ((result = avformat_find_stream_info(decoder->format, nullptr)) < 0) {
        qCWarning(audioLog, "FFmpeg cannot read %s: %s", address.c_str(), reasonOf(result).c_str());
        return nullptr;
    }

    const AVCodec* codec = nullptr;
    decoder->stream = av_find_best_stream(decoder->format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (decoder->stream < 0 || codec == nullptr) {
        qCWarning(audioLog, "FFmpeg finds no sound it can decode in %s: %s", address.c_str(),
            reasonOf(decoder->stream < 0 ? decoder->stream : AVERROR_DECODER_NOT_FOUND).c_str());
        error = OpenError::NotSupported;
        return nullptr;
    }
    const AVStream* stream = decoder->format->streams[decoder->stream];
    decoder->codec = avcodec_alloc_context3(codec);
    if (decoder->codec == nullptr || (result = avcodec_parameters_to_context(decoder->codec, stream->codecpar)) < 0
        || (result = avcodec_open2(decoder->codec, codec, nullptr)) < 0) {
        qCWarning(audioLog, "FFmpeg cannot decode %s: %s", address.c_str(),
            reasonOf(decoder->codec == nullptr ? AVERROR(ENOMEM) : result).c_str());
        return nullptr;
    }
    if (decoder->codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&decoder->codec->ch_layout, decoder->codec->ch_layout.nb_channels);
    const int rate = decoder->codec->sample_rate;
    const int channels = decoder->codec->ch_layout.nb_channels;
    if (rate <= 0 || channels <= 0) {
        qCWarning(audioLog, "%s names %d Hz with %d channels", address.c_str(), rate, channels);
        return nullptr;
    }
    if ((result = swr_alloc_set_opts2(&decoder->converter, &decoder->codec->ch_layout, AV_SAMPLE_FMT_FLT, rate,
             &decoder->codec->ch_layout, decoder->codec->sample_fmt, rate, 0, nullptr))
            < 0
        || (result = swr_init(decoder->converter)) < 0) {
        qCWarning(audioLog, "FFmpeg cannot convert the samples of %s: %s", address.c_str(), reasonOf(result).c_str());
        return nullptr;
    }
    decoder->convertedFormat = decoder->codec->sample_fmt;

    auto source = std::unique_ptr<FileSource>(new FileSource(std::move(decoder)));
    source->m_sampleRate = rate;
    source->m_channels = channels;
    source->setReplayGain(replayGainIn(*source->m_decoder->format));
    const AVFormatContext* format = source->m_decoder->format;
    if (network && format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE) {
        // A guess from the bit rate is no length to show: for an Ogg file
        // served without byte ranges it came to 6 s for 30. An endless
        // stream has no size to guess from, and no length to find.
        if (avio_size(format->pb) > 0)
            source->findLength(address);
    } else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        source->m_lengthFrames = av_rescale_q(stream->duration, stream->time_base, AVRational { 1, rate });
    } else if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
        source->m_lengthFrames = av_rescale(format->duration, rate, AV_TIME_BASE);
    }
    return source;
}

FileSource::FileSource(std::unique_ptr<Decoder> decoder)
    : m_decoder(std::move(decoder))
{
}

FileSource::~FileSource()
{
    m_decoder->interrupted = true;
    if (m_lengthFinder.joinable())
        m_lengthFinder.join();
}

// The first opening did not read the end of the file: its server offers no
// byte ranges, so FFmpeg took it for a stream it cannot seek in. Opened again
// as seekable, FFmpeg reads to the end, with a range request or, from a
// server that ignores those, by reading the file through (for a 30 s Ogg
// file, 81 KB). The sound starts meanwhile; the length stays 0 (unknown)
// until it is found.
void FileSource::findLength(const std::string& address)
{
    m_lengthFinder = std::thread([this, address] {
        AVFormatContext* format = avformat_alloc_context();
        if (format == nullptr)
            return;
        format->interrupt_callback = { &isSet, &m_decoder->interrupted };
        AVDictionary* options = nullptr;
        av_dict_set_int(&options, "rw_timeout", kNetworkTimeoutMicroseconds, 0);
        av_dict_set_int(&options, "seekable", 1, 0);
        const int opened = avformat_open_input(&format, address.c_str(), nullptr, &options);
        av_dict_free(&options);
        // A failed opening has freed the context.
        if (opened >= 0 && avformat_find_stream_info(format, nullptr) >= 0 && format->duration > 0)
            m_lengthFrames = av_rescale(format->duration, m_sampleRate, AV_TIME_BASE);
        else
            qCDebug(audioLog, "The length of %s stays unknown", address.c_str());
        if (opened >= 0)
            avformat_close_input(&format);
    });
}

// Decodes the next packets until some samples are pending or the input ends.
bool FileSource::decodeMore()
{
    Decoder& d = *m_decoder;
    while (true) {
        const int received = avcodec_receive_frame(d.codec, d.frame);
        if (received == 0) {
            // A damaged stream can change its format on the way; such frames
            // are skipped, as the converter would read past their planes.
            if (d.frame->format != d.convertedFormat || d.frame->ch_layout.nb_channels != m_channels
                || d.frame->sample_rate != m_sampleRate) {
                av_frame_unref(d.frame);
                continue;
            }
            const int capacity = swr_get_out_samples(d.converter, d.frame->nb_samples);
            if (capacity <= 0)
                continue;
            d.pending.resize(static_cast<size_t>(capacity) * static_cast<size_t>(m_channels));
            auto* out = reinterpret_cast<uint8_t*>(d.pending.data());
            const int converted = swr_convert(
                d.converter, &out, capacity, const_cast<const uint8_t**>(d.frame->extended_data), d.frame->nb_samples);
            av_frame_unref(d.frame);
            if (converted <= 0)
                continue;
            d.pending.resize(static_cast<size_t>(converted) * static_cast<size_t>(m_channels));
            d.pendingStart = 0;
            return true;
        }
        if (received == AVERROR_EOF || d.inputEnded)
            return false;
        if (received != AVERROR(EAGAIN))
            return false;
        // The decoder wants input: feed it the next packet of our stream.
        const int readResult = av_read_frame(d.format, d.packet);
        if (readResult < 0) {
            d.inputEnded = true;
            avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        if (d.packet->stream_index == d.stream)
            avcodec_send_packet(d.codec, d.packet);
        av_packet_unref(d.packet);
    }
}

int FileSource::read(float* interleaved, int frames)
{
    Decoder& d = *m_decoder;
    int written = 0;
    while (written < frames) {
        if (d.pendingStart >= d.pending.size() && !decodeMore())
            break;
        const size_t available = (d.pending.size() - d.pendingStart) / static_cast<size_t>(m_channels);
        const size_t take = std::min(available, static_cast<size_t>(frames - written));
        std::memcpy(interleaved + static_cast<size_t>(written) * static_cast<size_t>(m_channels),
            d.pending.data() + d.pendingStart, take * static_cast<size_t>(m_channels) * sizeof(float));
        d.pendingStart += take * static_cast<size_t>(m_channels);
        written += static_cast<int>(take);
    }
    return written;
}

void FileSource::interrupt()
{
    m_decoder->interrupted = true;
}

bool FileSource::seek(int64_t frame)
{
    Decoder& d = *m_decoder;
    const AVStream* stream = d.format->streams[d.stream];
    const int64_t target = av_rescale_q(frame, AVRational { 1, m_sampleRate }, stream->time_base);
    if (av_seek_frame(d.format, d.stream, target, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(d.codec);
    swr_init(d.converter);
    d.pending.clear();
    d.pendingStart = 0;
    d.inputEnded = false;
    return true;
}

ReplayGain FileSource::readReplayGain(const std::string& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return {};
    const ReplayGain gain = replayGainIn(*format);
    avformat_close_input(&format);
    return gain;
}

}  // namespace omx::audio

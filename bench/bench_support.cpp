/*
 * Holds the helpers the audio benchmarks share. measure() brackets a work function with the
 * process CPU clock and a steady wall clock, and best() folds one round's Cost into the lowest so
 * far, so callers measure each round and then combine. runFfmpeg() and richStereoSignal() build
 * the fixture through the ffmpeg program, and runInTemporaryFolder() gives a run a fresh folder
 * and removes it afterwards. decodeWithFfmpeg() is the in-process reference: demux, decode, then
 * convert to interleaved float.
 */
#include "bench_support.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace omx::bench {

namespace fs = std::filesystem;

double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Microseconds become a fraction, so 2 s and 500000 µs give 2.5 s.
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Cost measure(const std::function<int64_t()>& work)
{
    // The CPU readings enclose the wall readings, so the CPU window covers all the timed work.
    const double cpuBefore = processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    const int64_t frames = work();
    const auto wallAfter = std::chrono::steady_clock::now();
    const double cpuAfter = processCpuSeconds();
    // The failure check comes after both clocks are read, so a failed run still returns from work
    // before it throws.
    if (frames < 0)
        throw std::runtime_error("decoding failed");
    return { std::chrono::duration<double>(wallAfter - wallBefore).count(), cpuAfter - cpuBefore, frames };
}

Cost best(const Cost& a, const Cost& b)
{
    // Each clock's minimum is taken on its own, so the two times may come from different rounds:
    // {1.0 wall, 0.9 cpu} and {1.1, 0.8} give {1.0, 0.8}.
    return Cost { std::min(a.wallSeconds, b.wallSeconds), std::min(a.cpuSeconds, b.cpuSeconds), b.frames };
}

void runFfmpeg(const std::string& arguments, const fs::path& output)
{
    // std::system runs this through a shell, which is what lets the single-quoted filter graph
    // from richStereoSignal pass as one argument.
    const std::string command = "ffmpeg -nostdin -loglevel error -y " + arguments + " '" + output.string() + "'";
    if (std::system(command.c_str()) != 0 || !fs::exists(output))
        throw std::runtime_error("ffmpeg could not write " + output.string());
}

std::string richStereoSignal()
{
    // The duration is truncated to whole seconds, so 600.0 gives "600".
    const std::string seconds = std::to_string(static_cast<int>(kFixtureSeconds));
    const std::string tone = "-f lavfi -i sine=sample_rate=44100:duration=" + seconds + ":frequency=";
    const std::string noise
        = "-f lavfi -i anoisesrc=color=pink:sample_rate=44100:amplitude=0.1:duration=" + seconds + ":seed=";
    // Inputs 0 and 1 are 440 Hz and 659 Hz tones merged into one stereo pair, and inputs 2 and 3
    // are pink noise with seeds 1 and 2. amix sums the two pairs, and the trailing space lets the
    // caller append codec options.
    return tone + "440 " + tone + "659 " + noise + "1 " + noise + "2 "
        + "-filter_complex '[0][1]amerge=inputs=2[tones];[2][3]amerge=inputs=2[noise];"
          "[tones][noise]amix=inputs=2:duration=shortest' -ar 44100 -ac 2 ";
}

int runInTemporaryFolder(const char* program, const std::string& prefix, const std::function<int(const fs::path&)>& run)
{
    // mkdtemp rewrites the six X's in place, so the pattern must be a writable buffer.
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "%s: cannot make a temporary folder\n", program);
        return 1;
    }
    const fs::path folder = pattern;
    // Starting at 1 makes a run that throws report failure.
    int status = 1;
    try {
        status = run(folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
    }
    // The error_code overload keeps a failed cleanup from throwing past the run's status.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}

int64_t decodeWithFfmpeg(const fs::path& path)
{
    // The destructor frees everything on every return, including each early -1.
    struct Objects {
        AVFormatContext* format = nullptr;
        AVCodecContext* codec = nullptr;
        SwrContext* converter = nullptr;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        ~Objects()
        {
            av_frame_free(&frame);
            av_packet_free(&packet);
            swr_free(&converter);
            avcodec_free_context(&codec);
            avformat_close_input(&format);
        }
    } o;
    if (o.packet == nullptr || o.frame == nullptr || avformat_open_input(&o.format, path.c_str(), nullptr, nullptr) < 0
        || avformat_find_stream_info(o.format, nullptr) < 0)
        return -1;
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(o.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || decoder == nullptr)
        return -1;
    o.codec = avcodec_alloc_context3(decoder);
    if (o.codec == nullptr || avcodec_parameters_to_context(o.codec, o.format->streams[stream]->codecpar) < 0
        || avcodec_open2(o.codec, decoder, nullptr) < 0)
        return -1;
    const int rate = o.codec->sample_rate;
    const int channels = o.codec->ch_layout.nb_channels;
    // Only the sample format changes, to packed float; the layout and rate stay the same.
    if (swr_alloc_set_opts2(&o.converter, &o.codec->ch_layout, AV_SAMPLE_FMT_FLT, rate, &o.codec->ch_layout,
            o.codec->sample_fmt, rate, 0, nullptr)
            < 0
        || swr_init(o.converter) < 0)
        return -1;

    std::vector<float> out;
    int64_t frames = 0;
    const auto convert = [&](const uint8_t** input, int inputFrames) {
        // This is an upper bound on the output for this input plus anything buffered, and the
        // vector only ever grows.
        const int capacity = swr_get_out_samples(o.converter, inputFrames);
        if (capacity <= 0)
            return;
        if (out.size() < static_cast<size_t>(capacity) * static_cast<size_t>(channels))
            out.resize(static_cast<size_t>(capacity) * static_cast<size_t>(channels));
        auto* target = reinterpret_cast<uint8_t*>(out.data());
        const int converted = swr_convert(o.converter, &target, capacity, input, inputFrames);
        if (converted > 0)
            frames += converted;
    };
    const auto receiveAll = [&] {
        while (avcodec_receive_frame(o.codec, o.frame) == 0) {
            convert(const_cast<const uint8_t**>(o.frame->extended_data), o.frame->nb_samples);
            av_frame_unref(o.frame);
        }
    };
    while (av_read_frame(o.format, o.packet) >= 0) {
        if (o.packet->stream_index == stream && avcodec_send_packet(o.codec, o.packet) == 0)
            receiveAll();
        av_packet_unref(o.packet);
    }
    // A null packet puts the decoder into draining, so the frames it still holds come out.
    avcodec_send_packet(o.codec, nullptr);
    receiveAll();
    convert(nullptr, 0);  // whatever the converter still holds
    return frames;
}

}  // namespace omx::bench

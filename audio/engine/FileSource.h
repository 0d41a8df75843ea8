#pragma once

#include "OpenError.h"
#include "Source.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace omx::audio {

// Files and http://, https:// or ftp:// streams, decoded with FFmpeg.
class FileSource final : public Source {
public:
    // How long opening or reading a network stream may wait for the peer.
    static constexpr int kNetworkTimeoutMicroseconds = 5'000'000;

    // Empty when the address cannot be opened or holds no audio, and then
    // error says why. Files that are tracker modules are refused, so the
    // module decoder gets them.
    static std::unique_ptr<FileSource> open(const std::string& givenAddress, OpenError& error);
    ~FileSource() override;

    int read(float* interleaved, int frames) override;
    bool seek(int64_t frame) override;
    int64_t lengthFrames() const override { return m_lengthFrames; }
    int sampleRate() const override { return m_sampleRate; }
    int channels() const override { return m_channels; }
    void interrupt() override;
    // The loudness tags of a file (ID3v2 TXXX frames, Vorbis comments),
    // read without decoding; none when it cannot be opened.
    static ReplayGain readReplayGain(const std::string& path);

private:
    struct Decoder;
    explicit FileSource(std::unique_ptr<Decoder> decoder);
    bool decodeMore();
    // Finds the length of a stream that FFmpeg could only guess from its
    // bit rate, on a thread of its own (see FileSource.cpp).
    void findLength(const std::string& address);

    std::unique_ptr<Decoder> m_decoder;
    int m_sampleRate = 0;
    int m_channels = 0;
    std::atomic<int64_t> m_lengthFrames { 0 };
    std::thread m_lengthFinder;
};

}  // namespace omx::audio

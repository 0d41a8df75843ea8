#include "ReadAheadSource.h"

#include <algorithm>
#include <cstring>

namespace omx::audio {

ReadAheadSource::ReadAheadSource(std::unique_ptr<Source> inner)
    : m_inner(std::move(inner))
    , m_buffer(static_cast<size_t>(std::max(1, m_inner->sampleRate() / 2))
          * static_cast<size_t>(std::max(1, m_inner->channels())))
{
}

int ReadAheadSource::read(float* interleaved, int frames)
{
    const auto channels = static_cast<size_t>(m_inner->channels());
    int written = 0;
    while (written < frames) {
        if (m_start == m_end) {
            if (m_ended)
                break;
            const int got = m_inner->read(m_buffer.data(), static_cast<int>(m_buffer.size() / channels));
            m_start = 0;
            m_end = static_cast<size_t>(std::max(got, 0)) * channels;
            m_ended = got <= 0;
            continue;
        }
        const size_t take = std::min((m_end - m_start) / channels, static_cast<size_t>(frames - written));
        std::memcpy(interleaved + static_cast<size_t>(written) * channels, m_buffer.data() + m_start,
            take * channels * sizeof(float));
        m_start += take * channels;
        written += static_cast<int>(take);
    }
    return written;
}

bool ReadAheadSource::seek(int64_t frame)
{
    m_start = m_end = 0;
    m_ended = false;
    return m_inner->seek(frame);
}

std::unique_ptr<Source> readingAhead(std::unique_ptr<Source> source)
{
    if (source->lengthFrames() <= 0)
        return source;
    return std::make_unique<ReadAheadSource>(std::move(source));
}

}  // namespace omx::audio

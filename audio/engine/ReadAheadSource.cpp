/*
 * Wraps a source so that a KeptThread decodes it in half-second steps into a deque guarded by
 * m_mutex, while read hands samples out from the front step and wakes the decoder as room appears.
 * The decoder releases m_mutex while it decodes and holds m_innerMutex instead, so read is not
 * held up by a decode. seek takes m_innerMutex first, so it waits out a step in progress, then
 * bumps m_seeks so that the step is dropped. interrupt sets m_quit and wakes both sides.
 */
#include "ReadAheadSource.h"

#include <algorithm>
#include <cstring>

namespace omx::audio {

ReadAheadSource::ReadAheadSource(std::unique_ptr<Source> inner)
    : m_inner(std::move(inner))
    , m_channels(static_cast<size_t>(std::max(1, m_inner->channels())))
    , m_stepFrames(static_cast<size_t>(std::max(1, m_inner->sampleRate() / 2)))
    , m_thread([this] { decodeAhead(); })
{
    setReplayGain(m_inner->replayGain());
}

ReadAheadSource::~ReadAheadSource()
{
    interrupt();
    m_thread.join();
}

void ReadAheadSource::interrupt()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    // A step that waits on the network gives up.
    m_inner->interrupt();
}

size_t ReadAheadSource::readySamples() const
{
    size_t samples = 0;
    for (const auto& step : m_steps)
        samples += step.size();
    return samples - m_taken;
}

void ReadAheadSource::decodeAhead()
{
    // Not zeroed first: the last step of a piece, and the only one of a
    // short one, fills little of it.
    const auto decoded = std::make_unique_for_overwrite<float[]>(m_stepFrames * m_channels);
    std::unique_lock lock(m_mutex);
    while (true) {
        // A second ready at most: the next step starts once half of it has gone.
        m_changed.wait(lock, [this] { return m_quit || (!m_ended && readySamples() <= m_stepFrames * m_channels); });
        if (m_quit)
            return;
        lock.unlock();
        // m_mutex is released before m_innerMutex is taken, keeping seek's order (inner first),
        // and m_seeks is read only once the decoder holds m_innerMutex.
        std::unique_lock decoding(m_innerMutex);
        lock.lock();
        const uint64_t seeks = m_seeks;
        lock.unlock();
        const int got = m_inner->read(decoded.get(), static_cast<int>(m_stepFrames));
        decoding.unlock();
        std::vector<float> step(decoded.get(), decoded.get() + static_cast<size_t>(std::max(got, 0)) * m_channels);
        lock.lock();
        // A seek ran while this step decoded, so it belongs to the old position and is thrown
        // away.
        if (seeks != m_seeks)
            continue;
        if (got > 0)
            m_steps.push_back(std::move(step));
        else
            m_ended = true;
        m_changed.notify_all();
    }
}

int ReadAheadSource::read(float* interleaved, int frames)
{
    std::unique_lock lock(m_mutex);
    size_t written = 0;
    const size_t wanted = static_cast<size_t>(std::max(frames, 0)) * m_channels;
    while (written < wanted) {
        m_changed.wait(lock, [this] { return m_quit || m_ended || !m_steps.empty(); });
        // Empty here means quit or ended, so what was copied so far is returned, possibly 0
        // frames.
        if (m_steps.empty())
            break;
        const std::vector<float>& step = m_steps.front();
        const size_t take = std::min(step.size() - m_taken, wanted - written);
        std::memcpy(interleaved + written, step.data() + m_taken, take * sizeof(float));
        written += take;
        m_taken += take;
        if (m_taken == step.size()) {
            m_steps.pop_front();
            m_taken = 0;
        }
        m_changed.notify_all();
    }
    return static_cast<int>(written / m_channels);
}

bool ReadAheadSource::seek(int64_t frame)
{
    const std::lock_guard decoding(m_innerMutex);
    {
        const std::lock_guard lock(m_mutex);
        ++m_seeks;
        m_steps.clear();
        m_taken = 0;
        m_ended = false;
    }
    const bool sought = m_inner->seek(frame);
    m_changed.notify_all();
    return sought;
}

std::unique_ptr<Source> readingAhead(std::unique_ptr<Source> source)
{
    if (source->lengthFrames() <= 0)
        return source;
    return std::make_unique<ReadAheadSource>(std::move(source));
}

}  // namespace omx::audio

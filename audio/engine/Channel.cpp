#include "Channel.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace omx::audio {

bool Channel::canCarry(const Source& source)
{
    return source.channels() >= 1 && source.channels() <= 16 && source.sampleRate() >= 1000 &&
           source.sampleRate() <= 768000;
}

Channel::Channel(std::unique_ptr<Source> source)
    : m_rate(source->sampleRate()),
      m_channels(source->channels()),
      m_length(source->lengthFrames()),
      m_source(std::move(source)),
      m_tempo(std::make_unique<soundtouch::SoundTouch>())
{
    m_tempo->setSampleRate(static_cast<unsigned>(m_rate));
    m_tempo->setChannels(static_cast<unsigned>(m_channels));
}

Channel::~Channel()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    // A decode waiting on a stalled stream must not hold up whoever frees us.
    m_source->interrupt();
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

// Carries out a requested seek and the current tempo and pitch, then takes
// frames from the source, through SoundTouch when tempo or pitch is changed.
Channel::Decoded Channel::decode(float* interleaved, int frames)
{
    std::optional<int64_t> seek;
    float tempo = 1.0F;
    float pitch = 0.0F;
    {
        const std::lock_guard lock(m_mutex);
        seek = std::exchange(m_pendingSeek, std::nullopt);
        tempo = m_tempoFactor;
        pitch = m_pitchSemitones;
    }
    const std::lock_guard decoding(m_decodeMutex);
    if (seek) {
        m_source->seek(*seek);
        m_tempo->clear();
        m_sourceEnded = false;
    }
    if (tempo != m_appliedTempo)
        m_tempo->setTempo(m_appliedTempo = tempo);
    if (pitch != m_appliedPitch)
        m_tempo->setPitchSemiTones(m_appliedPitch = pitch);

    Decoded decoded;
    if (m_appliedTempo == 1.0F && m_appliedPitch == 0.0F && m_tempo->numSamples() == 0 &&
        m_tempo->numUnprocessedSamples() == 0) {
        decoded.frames = m_source->read(interleaved, frames);
        decoded.sourceFrames = decoded.frames;
        return decoded;
    }
    std::vector<float> input(static_cast<size_t>(frames) * static_cast<size_t>(m_channels));
    while (!m_sourceEnded && static_cast<int>(m_tempo->numSamples()) < frames) {
        const int got = m_source->read(input.data(), frames);
        decoded.sourceFrames += got;
        if (got == 0) {
            // Once: flushing pads with silence to push the last samples out.
            m_tempo->flush();
            m_sourceEnded = true;
            break;
        }
        m_tempo->putSamples(input.data(), static_cast<unsigned>(got));
    }
    decoded.frames = static_cast<int>(m_tempo->receiveSamples(interleaved, static_cast<unsigned>(frames)));
    // Output frames stand for tempo times as many source frames.
    decoded.held = static_cast<double>(m_tempo->numUnprocessedSamples()) +
                   static_cast<double>(m_tempo->numSamples()) * static_cast<double>(m_appliedTempo);
    return decoded;
}

// Takes a decode into the state, unless a seek came in meanwhile, which
// makes what was decoded stale. Called with m_mutex held.
bool Channel::accept(const Decoded& decoded, uint64_t generation, const float* interleaved)
{
    if (generation != m_generation)
        return false;
    m_sourceFrames += decoded.sourceFrames;
    m_heldFrames = decoded.held;
    remember(interleaved, decoded.frames);
    return true;
}

int Channel::read(float* interleaved, int frames)
{
    uint64_t generation = 0;
    {
        const std::lock_guard lock(m_mutex);
        generation = m_generation;
    }
    const Decoded decoded = decode(interleaved, frames);
    applyEffects(interleaved, decoded.frames);
    const std::lock_guard lock(m_mutex);
    accept(decoded, generation, interleaved);
    return decoded.frames;
}

void Channel::applyEffects(float* interleaved, int frames)
{
    const std::lock_guard lock(m_effectsMutex);
    for (const auto& [handle, effect] : m_effects)
        effect->process(interleaved, frames);
}

void Channel::addEffect(uint32_t handle, std::unique_ptr<Effect> effect)
{
    const std::lock_guard lock(m_effectsMutex);
    m_effects.emplace_back(handle, std::move(effect));
}

bool Channel::removeEffect(uint32_t handle)
{
    const std::lock_guard lock(m_effectsMutex);
    return std::erase_if(m_effects, [handle](const auto& entry) { return entry.first == handle; }) > 0;
}

std::optional<EffectParameters> Channel::effectParameters(uint32_t handle) const
{
    const std::lock_guard lock(m_effectsMutex);
    for (const auto& [id, effect] : m_effects) {
        if (id == handle)
            return effect->parameters();
    }
    return std::nullopt;
}

bool Channel::setEffectParameters(uint32_t handle, const EffectParameters& parameters)
{
    const std::lock_guard lock(m_effectsMutex);
    for (const auto& [id, effect] : m_effects) {
        if (id == handle)
            return effect->setParameters(parameters);
    }
    return false;
}

bool Channel::play(const OutputSettings& output, bool restart)
{
    std::unique_lock lock(m_mutex);
    if (!m_sink || m_output.kind != output.kind) {
        m_output = output;
        // The device holds little, so a change of volume or effects is
        // heard within a fifth of a second, whatever buffer was asked for.
        m_sink = openSink(output.kind, m_rate, m_channels, std::min(output.bufferLength, kDeviceBuffer));
        if (!m_sink)
            return false;
    }
    if (restart)
        requestSeek(0);
    m_activity = Activity::Playing;
    if (!m_thread.joinable())
        m_thread = std::thread(&Channel::playLoop, this);
    lock.unlock();
    m_wake.notify_all();
    return true;
}

void Channel::pause()
{
    const std::lock_guard lock(m_mutex);
    if (m_activity != Activity::Playing)
        return;
    m_activity = Activity::Paused;
    // What the device still holds is dropped at once, so the pause is heard
    // now; playing goes on later from where the sound stopped.
    requestSeek(heardFrames());
}

void Channel::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_activity = Activity::Stopped;
        m_flushPending = true;
    }
    m_wake.notify_all();
}

Activity Channel::activity() const
{
    const std::lock_guard lock(m_mutex);
    return m_activity;
}

void Channel::setVolume(int volume)
{
    const std::lock_guard lock(m_mutex);
    m_gain = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0F;
}

void Channel::setTempo(float percent)
{
    const std::lock_guard lock(m_mutex);
    m_tempoFactor = 1.0F + percent / 100.0F;
}

void Channel::setPitch(float semitones)
{
    const std::lock_guard lock(m_mutex);
    m_pitchSemitones = semitones;
}

int64_t Channel::positionFrames() const
{
    const std::lock_guard lock(m_mutex);
    return heardFrames();
}

int64_t Channel::heardFrames() const
{
    // Frames inside SoundTouch or queued at the device have not been heard.
    const double pending = m_heldFrames + static_cast<double>(m_latencyFrames) * static_cast<double>(m_tempoFactor);
    return std::max<int64_t>(0, m_sourceFrames - static_cast<int64_t>(std::llround(pending)));
}

bool Channel::setPositionFrames(int64_t frame)
{
    const std::lock_guard lock(m_mutex);
    if (frame < 0 || (m_length > 0 && frame > m_length))
        return false;
    requestSeek(frame);
    return true;
}

void Channel::requestSeek(int64_t frame)
{
    m_pendingSeek = frame;
    m_sourceFrames = frame;
    m_heldFrames = 0;
    m_latencyFrames = 0;
    m_flushPending = true;
    ++m_generation;
    m_wake.notify_all();
}

void Channel::remember(const float* interleaved, int frames)
{
    // Only the last kSpectrumSize frames of a read can still be in the ring
    // when it returns; each earlier one would be overwritten within the same
    // call. E.g. a 4,096-frame read mixes its last 512 frames and just moves
    // the write position on by the first 3,584, leaving the ring exactly as
    // mixing all of them would, at an eighth of the cost.
    const int skipped = std::max(0, frames - kSpectrumSize);
    m_recentNext = (m_recentNext + static_cast<size_t>(skipped)) % m_recent.size();
    for (int i = skipped; i < frames; ++i) {
        float mono = 0;
        for (int c = 0; c < m_channels; ++c)
            mono += interleaved[static_cast<size_t>(i) * static_cast<size_t>(m_channels) + static_cast<size_t>(c)];
        m_recent[m_recentNext] = mono / static_cast<float>(m_channels);
        m_recentNext = (m_recentNext + 1) % m_recent.size();
    }
}

std::vector<float> Channel::recentSamples() const
{
    const std::lock_guard lock(m_mutex);
    std::vector<float> samples(m_recent.begin() + static_cast<std::ptrdiff_t>(m_recentNext), m_recent.end());
    samples.insert(samples.end(), m_recent.begin(), m_recent.begin() + static_cast<std::ptrdiff_t>(m_recentNext));
    return samples;
}

void Channel::playLoop()
{
    std::vector<float> buffer;
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_quit || m_activity == Activity::Playing || m_flushPending; });
        if (m_quit)
            return;
        Sink& sink = *m_sink;
        if (m_flushPending) {
            m_flushPending = false;
            lock.unlock();
            sink.flush();
            lock.lock();
            continue;
        }
        // One update period of sound at a time, e.g. 50 ms = 2,205 frames at 44.1 kHz.
        const int frames = std::max(1, static_cast<int>(m_rate * m_output.updatePeriod.count() / 1000));
        buffer.resize(static_cast<size_t>(frames) * static_cast<size_t>(m_channels));
        const uint64_t generation = m_generation;
        lock.unlock();
        const Decoded decoded = decode(buffer.data(), frames);
        applyEffects(buffer.data(), decoded.frames);
        lock.lock();
        if (!accept(decoded, generation, buffer.data()))
            continue;
        if (decoded.frames == 0) {
            lock.unlock();
            sink.drain();
            lock.lock();
            if (m_activity == Activity::Playing && generation == m_generation)
                m_activity = Activity::Stopped;
            m_latencyFrames = 0;
            continue;
        }
        const float gain = m_gain;
        lock.unlock();
        for (size_t i = 0; i < static_cast<size_t>(decoded.frames) * static_cast<size_t>(m_channels); ++i)
            buffer[i] *= gain;
        sink.write(buffer.data(), decoded.frames);
        const int64_t latency = sink.latencyFrames();
        lock.lock();
        // A pause or seek meanwhile has dropped what was queued.
        if (generation == m_generation)
            m_latencyFrames = latency;
    }
}

}  // namespace omx::audio

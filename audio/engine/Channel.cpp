#include "Channel.h"

#include "ReadAheadSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace omx::audio {

namespace {

std::chrono::milliseconds deviceBufferOf(const OutputSettings& output)
{
    return std::clamp(output.bufferLength, std::chrono::milliseconds(40), Channel::kDeviceBuffer);
}

// What the device holds when the thread tops it up. A real device is
// topped up every update period, so that it holds the rest of its buffer
// (250 ms of 300), a margin for a thread that wakes late or a sound server
// that answers late on a busy machine: with half of it, now and then the
// sound broke off there. The no-sound device cannot be heard to run dry
// and holds one update period. Also what the device waits for before it
// starts, so that the first write starts it.
std::chrono::milliseconds refillLevelOf(const OutputSettings& output)
{
    const auto buffer = deviceBufferOf(output);
    const auto period = std::clamp(output.updatePeriod, std::chrono::milliseconds(10), buffer / 2);
    return output.kind == OutputKind::NoSound ? period : buffer - period;
}

}  // namespace

bool Channel::canCarry(const Source& source)
{
    return source.channels() >= 1 && source.channels() <= 16 && source.sampleRate() >= 1000
        && source.sampleRate() <= 192000;
}

Channel::Channel(CodecLayer& codecs, std::unique_ptr<Source> source)
    : m_rate(source->sampleRate())
    , m_channels(source->channels())
    , m_codecs(codecs)
    , m_source(readingAhead(std::move(source)))
    , m_tempo(codecs.makeTempoProcessor(m_rate, m_channels))
    , m_recentSize(static_cast<size_t>(kSpectrumSize + framesOf(2 * kDeviceBuffer)))
    , m_recent(std::make_unique_for_overwrite<float[]>(m_recentSize))
{
    m_lengthSource = m_source.get();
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
// May give no frames before the end: see kMaxReads.
Channel::Decoded Channel::decode(float* interleaved, int frames)
{
    std::optional<int64_t> seek;
    float tempo = 1.0F;
    float pitch = 0.0F;
    bool restore = false;
    bool keepFollowed = false;
    ReplayGainMode replayGain = ReplayGainMode::Off;
    {
        const std::lock_guard lock(m_mutex);
        seek = std::exchange(m_pendingSeek, std::nullopt);
        restore = std::exchange(m_restoreFollowed, false);
        // Heard: the source followed is of no further use.
        keepFollowed = followerPending();
        tempo = m_tempoFactor;
        pitch = m_pitchSemitones;
        replayGain = m_replayGain;
    }
    const std::lock_guard decoding(m_decodeMutex);
    if (restore && m_followed)
        restoreFollowed();
    else if (!keepFollowed)
        m_followed.reset();
    if (seek) {
        m_source->seek(*seek);
        m_tempo->clear();
        m_sourceEnded = false;
    }
    if (tempo != m_appliedTempo)
        m_tempo->setTempo(m_appliedTempo = tempo);
    if (pitch != m_appliedPitch)
        m_tempo->setPitchSemitones(m_appliedPitch = pitch);
    // Before tempo, pitch and the effects, at the very sample a follower takes over.
    const auto levelled = [&](float* samples, int count) {
        const float level = gainFactorOf(m_source->replayGain(), replayGain);
        if (level != 1.0F)
            std::for_each(samples, samples + static_cast<ptrdiff_t>(count) * m_channels,
                [level](float& sample) { sample *= level; });
        return count;
    };

    Decoded decoded;
    if (m_appliedTempo == 1.0F && m_appliedPitch == 0.0F && m_tempo->ready() == 0 && m_tempo->unprocessed() == 0) {
        decoded.frames = levelled(interleaved, m_source->read(interleaved, frames));
        if (decoded.frames == 0 && takeFollower()) {
            decoded.followed = true;
            decoded.frames = levelled(interleaved, m_source->read(interleaved, frames));
        }
        decoded.sourceFrames = decoded.frames;
        decoded.ended = decoded.frames == 0;
        return decoded;
    }
    // Only as much source as the frames asked for need: at a quarter of the
    // tempo two octaves up SoundTouch makes 16 frames of each one, so a whole
    // buffer of input would keep it busy 16 times as long. At the other end
    // it takes 16 times as much as it gives; the cap on reads keeps a call
    // short whatever the settings, and the next call goes on where this one
    // stopped. A channel being freed does not wait for it.
    constexpr int kMaxReads = 64;
    const int step = static_cast<int>(
        std::clamp(std::ceil(frames * m_tempo->inputOutputRatio()), 64.0, static_cast<double>(frames)));
    std::vector<float> input(static_cast<size_t>(step) * static_cast<size_t>(m_channels));
    // A follower that came after the end was flushed out starts afresh.
    if (m_sourceEnded && m_tempo->ready() == 0 && takeFollower()) {
        m_sourceEnded = false;
        decoded.followed = true;
    }
    for (int reads = 0; !m_sourceEnded && m_tempo->ready() < frames && reads < kMaxReads && !m_quit; ++reads) {
        const int got = levelled(input.data(), m_source->read(input.data(), step));
        decoded.sourceFrames += got;
        if (got == 0 && takeFollower()) {
            // The follower goes on through SoundTouch where the source ended.
            decoded.followed = true;
            decoded.sourceFrames = 0;
            continue;
        }
        if (got == 0) {
            // Once: flushing pads with silence to push the last samples out.
            m_tempo->flush();
            m_sourceEnded = true;
            break;
        }
        m_tempo->put(input.data(), got);
    }
    decoded.frames = m_tempo->receive(interleaved, frames);
    decoded.ended = m_sourceEnded && decoded.frames == 0;
    // Output frames stand for tempo times as many source frames.
    decoded.held = static_cast<double>(m_tempo->unprocessed())
        + static_cast<double>(m_tempo->ready()) * static_cast<double>(m_appliedTempo);
    return decoded;
}

bool Channel::takeFollower()
{
    std::unique_ptr<Source> followed;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_follower)
            return false;
        followed = std::exchange(m_source, std::move(m_follower));
        m_lengthSource = m_source.get();
        m_followedSource = followed.get();
        ++m_followersTaken;
        m_boundary = Boundary { m_writtenFrames, followed->lengthFrames(), followed->originalFormat() };
    }
    // Kept until the follower is heard, for a seek before that.
    m_followed = std::move(followed);
    return true;
}

void Channel::restoreFollowed()
{
    m_source->seek(0);
    std::unique_ptr<Source> follower = std::exchange(m_source, std::move(m_followed));
    const std::lock_guard lock(m_mutex);
    m_lengthSource = m_source.get();
    // One named meanwhile follows instead.
    if (!m_follower)
        m_follower = std::move(follower);
}

bool Channel::convertsWithoutLoss(SoundFormat stream, SoundFormat follower)
{
    constexpr int kRateOfAllThatIsHeard = 44100;
    return stream.rate >= std::min(follower.rate, kRateOfAllThatIsHeard)
        && (follower.channels == stream.channels || (follower.channels == 1 && stream.channels == 2));
}

bool Channel::follow(std::unique_ptr<Source> next)
{
    const SoundFormat format { m_rate, m_channels };
    if (next->sampleRate() != m_rate || next->channels() != m_channels) {
        // The stream goes on in its own format, and so do tempo, pitch and
        // the effects, which work at its rate.
        if (!canCarry(*next) || !convertsWithoutLoss(format, { next->sampleRate(), next->channels() }))
            return false;
        next = m_codecs.convert(std::move(next), format);
        if (!next)
            return false;
    }
    std::unique_ptr<Source> reading = readingAhead(std::move(next));
    {
        const std::lock_guard lock(m_mutex);
        std::swap(m_follower, reading);
        // One that has played out its last sound starts again with it.
        if (m_atEnd && m_activity == Activity::Stopped)
            m_activity = Activity::Playing;
        m_atEnd = false;
    }
    // A channel playing out its last sound goes on with the follower.
    m_wake.notify_all();
    return true;
}

std::optional<std::chrono::microseconds> Channel::tailLeft() const
{
    const std::lock_guard lock(m_mutex);
    if (!m_atEnd || m_activity != Activity::Playing)
        return std::nullopt;
    return durationOf(queuedFrames());
}

void Channel::dropFollower()
{
    std::unique_ptr<Source> dropped;
    const std::lock_guard lock(m_mutex);
    std::swap(m_follower, dropped);
}

uint64_t Channel::followersHeard() const
{
    const std::lock_guard lock(m_mutex);
    return m_followersTaken - (followerPending() ? 1 : 0);
}

bool Channel::followerPending() const
{
    return m_boundary && m_writtenFrames - queuedFrames() < m_boundary->writtenFrames;
}

SoundFormat Channel::heardFormat() const
{
    const std::lock_guard lock(m_mutex);
    return followerPending() ? m_boundary->followedFormat : m_lengthSource->originalFormat();
}

int64_t Channel::lengthFrames() const
{
    const std::lock_guard lock(m_mutex);
    return followerPending() ? m_boundary->followedLength : m_lengthSource->lengthFrames();
}

// Takes a decode into the state, unless a seek came in meanwhile, which
// makes what was decoded stale. Called with m_mutex held.
bool Channel::accept(const Decoded& decoded, uint64_t generation, const float* interleaved)
{
    if (generation != m_generation)
        return false;
    m_sourceFrames = decoded.followed ? decoded.sourceFrames : m_sourceFrames + decoded.sourceFrames;
    m_heldFrames = decoded.held;
    remember(interleaved, decoded.frames);
    return true;
}

int Channel::read(float* interleaved, int frames)
{
    while (true) {
        uint64_t generation = 0;
        {
            const std::lock_guard lock(m_mutex);
            generation = m_generation;
        }
        const Decoded decoded = decode(interleaved, frames);
        applyEffects(interleaved, decoded.frames);
        const std::lock_guard lock(m_mutex);
        accept(decoded, generation, interleaved);
        if (decoded.frames > 0 || decoded.ended)
            return decoded.frames;
    }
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
    if (!m_sink || m_output.kind != output.kind || m_output.noSoundSpeed != output.noSoundSpeed) {
        // Opening a stream may wait for the sound server; queries go on meanwhile.
        lock.unlock();
        std::shared_ptr<Sink> sink = m_codecs.openSink(
            output.kind, m_rate, m_channels, deviceBufferOf(output), refillLevelOf(output), output.noSoundSpeed);
        if (!sink)
            return false;
        lock.lock();
        // What the old device still holds goes with it; the new one goes on
        // from what was heard.
        if (m_sink)
            requestSeek(heardPosition());
        m_sink = std::move(sink);
    }
    m_output = output;
    if (restart)
        requestSeek(0);
    m_activity = Activity::Playing;
    if (!m_thread.joinable())
        m_thread = KeptThread([this] { playLoop(); });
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
    requestSeek(heardPosition());
}

void Channel::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_activity = Activity::Stopped;
        m_atEnd = false;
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

void Channel::setReplayGain(ReplayGainMode mode)
{
    const std::lock_guard lock(m_mutex);
    m_replayGain = mode;
}

void Channel::setTempo(float percent)
{
    if (percent == kUnchanged || !std::isfinite(percent))
        return;
    const std::lock_guard lock(m_mutex);
    m_tempoFactor = 1.0F + std::clamp(percent, kMinTempoPercent, kMaxTempoPercent) / 100.0F;
}

void Channel::setPitch(float semitones)
{
    if (semitones == kUnchanged || !std::isfinite(semitones))
        return;
    const std::lock_guard lock(m_mutex);
    m_pitchSemitones = std::clamp(semitones, -kMaxPitchSemitones, kMaxPitchSemitones);
}

int64_t Channel::heardPosition() const
{
    if (!followerPending())
        return heardFrames();
    // The end of the source followed is still being heard.
    const int64_t unheard = m_boundary->writtenFrames - (m_writtenFrames - queuedFrames());
    return std::max<int64_t>(0,
        m_boundary->followedLength - static_cast<int64_t>(std::llround(static_cast<double>(unheard) * m_tempoFactor)));
}

int64_t Channel::positionFrames() const
{
    const std::lock_guard lock(m_mutex);
    const int64_t position = heardPosition();
    // The sound server may put its latency higher in one step; what was
    // heard stays heard until a seek or the next source.
    const PositionMark mark { m_generation, m_followersTaken - (followerPending() ? 1 : 0) };
    if (mark == m_positionMark && position < m_lastPosition)
        return m_lastPosition;
    m_positionMark = mark;
    m_lastPosition = position;
    return position;
}

int64_t Channel::heardFrames() const
{
    // Frames inside SoundTouch or queued at the device have not been heard.
    const double pending = m_heldFrames + static_cast<double>(queuedFrames()) * static_cast<double>(m_tempoFactor);
    return std::max<int64_t>(0, m_sourceFrames - static_cast<int64_t>(std::llround(pending)));
}

int64_t Channel::queuedFrames() const
{
    // The device plays on between two writes, e.g. 150 ms after a write that
    // left 8,820 frames (200 ms at 44.1 kHz) it holds 2,205.
    const auto played
        = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_queuedAt);
    return std::max<int64_t>(0, m_queuedFrames - played.count() * m_rate / 1'000'000);
}

int64_t Channel::framesOf(std::chrono::milliseconds duration) const
{
    return static_cast<int64_t>(m_rate) * duration.count() / 1000;
}

std::chrono::microseconds Channel::durationOf(int64_t frames) const
{
    return std::chrono::microseconds(frames * 1'000'000 / m_rate);
}

bool Channel::setPositionFrames(int64_t frame)
{
    const std::lock_guard lock(m_mutex);
    const int64_t length = followerPending() ? m_boundary->followedLength : m_lengthSource->lengthFrames();
    if (frame < 0 || (length > 0 && frame > length))
        return false;
    requestSeek(frame);
    return true;
}

void Channel::requestSeek(int64_t frame)
{
    // A seek before the follower is heard goes into the source followed,
    // which the decoder takes back; the follower follows it again.
    if (followerPending()) {
        m_restoreFollowed = true;
        m_lengthSource = m_followedSource;
        --m_followersTaken;
    }
    m_pendingSeek = frame;
    m_sourceFrames = frame;
    m_heldFrames = 0;
    m_queuedFrames = 0;
    m_writtenFrames = 0;
    m_atEnd = false;
    // A follower decoded before the seek counts as heard: the seek goes
    // into it.
    m_boundary.reset();
    m_flushPending = true;
    ++m_generation;
    m_wake.notify_all();
}

void Channel::remember(const float* interleaved, int frames)
{
    // Without a device, only the last kSpectrumSize frames can be asked
    // for; the ones before are passed over unmixed. E.g. a 4,096-frame read
    // mixes its last 512 at an eighth of the cost.
    const size_t from
        = m_thread.joinable() ? 0 : static_cast<size_t>(std::max(0, frames - static_cast<int>(kSpectrumSize)));
    const auto channels = static_cast<size_t>(m_channels);
    size_t next = (m_recentTotal + from) % m_recentSize;
    for (size_t i = from; i < static_cast<size_t>(frames); ++i) {
        float mono = 0;
        for (size_t c = 0; c < channels; ++c)
            mono += interleaved[i * channels + c];
        m_recent[next] = mono / static_cast<float>(m_channels);
        next = next + 1 == m_recentSize ? 0 : next + 1;
    }
    m_recentTotal += static_cast<uint64_t>(std::max(frames, 0));
}

std::vector<float> Channel::recentSamples() const
{
    const std::lock_guard lock(m_mutex);
    // The frames just heard end where what the device still holds begins.
    const uint64_t reach = m_recentSize - kSpectrumSize;
    const uint64_t queued = std::min<uint64_t>(static_cast<uint64_t>(queuedFrames()), reach);
    const uint64_t end = m_recentTotal - std::min(queued, m_recentTotal);
    std::vector<float> samples(kSpectrumSize, 0.0F);
    for (uint64_t i = 0; i < kSpectrumSize; ++i) {
        const uint64_t frame = end - kSpectrumSize + i;  // wraps below 0 at the very start
        if (frame < end)
            samples[i] = m_recent[frame % m_recentSize];
    }
    return samples;
}

void Channel::playLoop()
{
    std::vector<float> buffer;
    bool writeFailed = false;
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_quit || m_activity == Activity::Playing || m_flushPending; });
        if (m_quit)
            return;
        const std::shared_ptr<Sink> sink = m_sink;
        if (m_flushPending) {
            m_flushPending = false;
            lock.unlock();
            sink->flush();
            lock.lock();
            continue;
        }
        const uint64_t generation = m_generation;
        const int64_t bufferFrames = framesOf(deviceBufferOf(m_output));
        const int64_t refillFrames = framesOf(refillLevelOf(m_output));
        // A device that failed tells nothing; the channel then goes by its
        // own clock, as if the device had played what it was given.
        const int64_t ownCount = queuedFrames();
        lock.unlock();
        const int64_t reported = writeFailed ? ownCount : sink->latencyFrames();
        lock.lock();
        // A stream that ran dry on a busy machine waits to be given more,
        // and meanwhile its latency stands still: what the channel's own
        // clock says is left decides, so that it is given more.
        const int64_t queued = std::min(reported, ownCount);
        // Up to a tenth of the refill level early is close enough, e.g. 5 ms at
        // 50 ms: a second wake-up would cost more than the smaller write.
        if (queued > refillFrames + refillFrames / 10) {
            waitWhileQueued(lock, queued - refillFrames, generation);
            continue;
        }
        const int frames = static_cast<int>(std::max<int64_t>(1, bufferFrames - queued));
        buffer.resize(static_cast<size_t>(frames) * static_cast<size_t>(m_channels));
        lock.unlock();
        const Decoded decoded = decode(buffer.data(), frames);
        applyEffects(buffer.data(), decoded.frames);
        lock.lock();
        if (!accept(decoded, generation, buffer.data()) || decoded.frames == 0) {
            // The end: the track is over once the device has played it all,
            // unless a follower comes meanwhile.
            if (decoded.ended && generation == m_generation) {
                m_atEnd = true;
                const bool interrupted = m_wake.wait_for(lock, durationOf(queuedFrames()), [this, generation] {
                    return m_quit || m_flushPending || m_generation != generation || m_activity != Activity::Playing
                        || m_follower;
                });
                if (!interrupted)
                    m_activity = Activity::Stopped;
            }
            continue;
        }
        const float gain = m_gain;
        lock.unlock();
        for (size_t i = 0; i < static_cast<size_t>(decoded.frames) * static_cast<size_t>(m_channels); ++i)
            buffer[i] *= gain;
        writeFailed = !sink->write(buffer.data(), decoded.frames);
        const int64_t queuedAfter = writeFailed ? queued + decoded.frames : sink->latencyFrames();
        lock.lock();
        // A pause or seek meanwhile has dropped what was queued.
        if (generation != m_generation)
            continue;
        m_queuedFrames = queuedAfter;
        m_writtenFrames += decoded.frames;
        m_queuedAt = std::chrono::steady_clock::now();
        waitWhileQueued(lock, queuedAfter - refillFrames, generation);
    }
}

bool Channel::waitWhileQueued(std::unique_lock<std::mutex>& lock, int64_t frames, uint64_t generation)
{
    if (frames <= 0)
        return true;
    return !m_wake.wait_for(lock, durationOf(frames), [this, generation] {
        return m_quit || m_flushPending || m_generation != generation || m_activity != Activity::Playing;
    });
}

}  // namespace omx::audio

/*
 * Delays interleaved samples through one ring holding delaySeconds of frames. Each sample is mixed
 * with the one written there a delay earlier, and that delayed sample goes back into the ring
 * scaled by feedback.
 */
#include "Echo.h"

#include <algorithm>
#include <cmath>

namespace omx::audio {

Echo::Echo(int rate, int channels)
    : m_rate(rate)
    , m_channels(channels)
{
    // Sizes the ring from the default parameters, so process has a line to read before any other
    // parameters are set.
    setParameters(m_parameters);
}

bool Echo::setParameters(const EffectParameters& parameters)
{
    const auto* echo = std::get_if<EchoParameters>(&parameters);
    if (echo == nullptr || !(echo->delaySeconds > 0 && echo->delaySeconds <= kMaxDelaySeconds))
        return false;
    // E.g. 0.5 s at 44,100 Hz is 22,050 frames, or 44,100 floats in stereo; at least one frame is
    // always kept.
    const auto frames = static_cast<size_t>(std::lround(echo->delaySeconds * static_cast<float>(m_rate)));
    const size_t length = std::max<size_t>(1, frames) * static_cast<size_t>(m_channels);
    // Only a new delay starts the line afresh; new mixes act on what it holds.
    if (length != m_line.size()) {
        m_line.assign(length, 0.0F);
        m_next = 0;
    }
    m_parameters = *echo;
    return true;
}

void Echo::process(float* interleaved, int frames)
{
    const size_t samples = static_cast<size_t>(frames) * static_cast<size_t>(m_channels);
    for (size_t i = 0; i < samples; ++i) {
        // The ring's length is whole frames, so each slot always comes back to the same channel
        // and needs no per-channel index.
        const float delayed = m_line[m_next];
        const float input = interleaved[i];
        m_line[m_next] = input + m_parameters.feedback * delayed;
        interleaved[i] = m_parameters.dryMix * input + m_parameters.wetMix * delayed;
        m_next = m_next + 1 == m_line.size() ? 0 : m_next + 1;
    }
}

}  // namespace omx::audio

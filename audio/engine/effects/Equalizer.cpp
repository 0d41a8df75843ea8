#include "Equalizer.h"

#include <cmath>
#include <numbers>

namespace omx::audio {

Equalizer::Equalizer(int rate, int channels)
    : m_rate(rate)
    , m_channels(channels)
    , m_states(static_cast<size_t>(channels))
{
    // At a rate of 200 Hz or less, the default 100 Hz band is refused and the pass-through
    // coefficients (b0 = 1) stay in place.
    setParameters(m_parameters);
}

bool Equalizer::setParameters(const EffectParameters& parameters)
{
    const auto* band = std::get_if<EqualizerParameters>(&parameters);
    // The centre must lie below half the rate; the negated comparisons also refuse NaN.
    if (band == nullptr || !(band->centreHz > 0 && band->centreHz < static_cast<float>(m_rate) / 2)
        || !(band->bandwidthSemitones > 0) || !std::isfinite(band->gainDb))
        return false;
    m_parameters = *band;
    // Peaking filter: A = 10^(gain/40), w0 = 2 pi f0 / rate, bandwidth in
    // octaves = semitones / 12. E.g. +15 dB at 125 Hz over 24 semitones lifts
    // 125 Hz by 15 dB and 1 kHz (three octaves up) by well under 1 dB.
    const double a = std::pow(10.0, band->gainDb / 40.0);
    const double w0 = 2 * std::numbers::pi * band->centreHz / m_rate;
    const double octaves = band->bandwidthSemitones / 12.0;
    const double alpha = std::sin(w0) * std::sinh(std::numbers::ln2 / 2 * octaves * w0 / std::sin(w0));
    const double a0 = 1 + alpha / a;
    m_b0 = (1 + alpha * a) / a0;
    m_b1 = -2 * std::cos(w0) / a0;
    m_b2 = (1 - alpha * a) / a0;
    // In a peaking filter the feedback a1 equals the feed-forward b1, both being -2 cos(w0) / a0.
    m_a1 = m_b1;
    m_a2 = (1 - alpha / a) / a0;
    return true;
}

void Equalizer::process(float* interleaved, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        for (int c = 0; c < m_channels; ++c) {
            State& s = m_states[static_cast<size_t>(c)];
            float& sample
                = interleaved[static_cast<size_t>(frame) * static_cast<size_t>(m_channels) + static_cast<size_t>(c)];
            const double x = sample;
            const double y = m_b0 * x + m_b1 * s.x1 + m_b2 * s.x2 - m_a1 * s.y1 - m_a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = x;
            s.y2 = s.y1;
            s.y1 = y;
            sample = static_cast<float>(y);
        }
    }
}

}  // namespace omx::audio

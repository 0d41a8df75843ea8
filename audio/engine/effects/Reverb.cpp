#include "Reverb.h"

#include <cmath>

namespace omx::audio {

namespace {

// Loop lengths in frames at 44.1 kHz, mutually prime so echoes do not pile
// up on one beat; 1,116 frames = 25.3 ms.
constexpr int kCombFrames[] = { 1116, 1188, 1277, 1356 };
constexpr int kAllpassFrames[] = { 556, 441 };
// Each further channel's loops are this much longer, so channels differ.
constexpr int kChannelSpread = 23;
constexpr float kAllpassFeedback = 0.5F;
// Four combs summed would be far louder than what went in.
constexpr float kWetScale = 0.25F;

float fromDecibels(float db)
{
    return std::pow(10.0F, db / 20.0F);
}

}  // namespace

Reverb::Reverb(int rate, int channels)
    : m_rate(rate)
    , m_channels(channels)
    , m_rooms(static_cast<size_t>(channels))
{
    const double scale = static_cast<double>(rate) / 44100.0;
    for (int c = 0; c < channels; ++c) {
        Room& room = m_rooms[static_cast<size_t>(c)];
        for (const int frames : kCombFrames)
            room.combs.push_back(
                { std::vector<float>(static_cast<size_t>((frames + c * kChannelSpread) * scale) + 1) });
        for (const int frames : kAllpassFrames)
            room.allpasses.push_back(
                { std::vector<float>(static_cast<size_t>((frames + c * kChannelSpread) * scale) + 1) });
    }
    setParameters(m_parameters);
}

bool Reverb::setParameters(const EffectParameters& parameters)
{
    const auto* reverb = std::get_if<ReverbParameters>(&parameters);
    if (reverb == nullptr || !(reverb->reverbTimeMs > 0) || !(reverb->highFrequencyRatio > 0)
        || !(reverb->highFrequencyRatio < 1) || !std::isfinite(reverb->inputGainDb)
        || !std::isfinite(reverb->reverbMixDb))
        return false;
    m_parameters = *reverb;
    m_inputGain = fromDecibels(reverb->inputGainDb);
    m_mix = fromDecibels(reverb->reverbMixDb) * kWetScale;
    // A loop of d seconds must lose 60 dB over the reverb time T: its gain per
    // round is 10^(-3 d / T). E.g. 25.3 ms in a 1 s room: 0.839.
    const double seconds = reverb->reverbTimeMs / 1000.0;
    for (Room& room : m_rooms) {
        for (Comb& comb : room.combs) {
            const double loop = static_cast<double>(comb.line.size()) / m_rate;
            comb.feedback = static_cast<float>(std::pow(10.0, -3.0 * loop / seconds));
        }
    }
    // The smaller the ratio, the more the loops' lowpass takes off the highs.
    m_damping = 0.5F * (1.0F - reverb->highFrequencyRatio);
    return true;
}

float Reverb::run(Room& room, float input)
{
    float wet = 0;
    for (Comb& comb : room.combs) {
        const float out = comb.line[comb.next];
        comb.lowpass = out * (1 - m_damping) + comb.lowpass * m_damping;
        comb.line[comb.next] = input + comb.lowpass * comb.feedback;
        comb.next = comb.next + 1 == comb.line.size() ? 0 : comb.next + 1;
        wet += out;
    }
    for (Allpass& allpass : room.allpasses) {
        const float delayed = allpass.line[allpass.next];
        allpass.line[allpass.next] = wet + delayed * kAllpassFeedback;
        allpass.next = allpass.next + 1 == allpass.line.size() ? 0 : allpass.next + 1;
        wet = delayed - wet;
    }
    return wet;
}

void Reverb::process(float* interleaved, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        for (int c = 0; c < m_channels; ++c) {
            float& sample
                = interleaved[static_cast<size_t>(frame) * static_cast<size_t>(m_channels) + static_cast<size_t>(c)];
            const float input = sample * m_inputGain;
            sample = input + m_mix * run(m_rooms[static_cast<size_t>(c)], input);
        }
    }
}

}  // namespace omx::audio

// The audio cell's effects: each setting is kept for the cell's whole life
// and put on every channel it opens; the effects themselves go with their
// channel.
#include "Voice.h"

#include "Impulses.h"

#include <utility>

namespace omx {

namespace {

// The equaliser bands: bass, mid and treble.
struct Band {
    float centreHz;
    float bandwidthSemitones;
};
constexpr Band kBands[] = { { 125, 24 }, { 1000, 16 }, { 8000, 18 } };

}  // namespace

int32_t Voice::setEffect(int32_t uMsg, const Variant& wParam)
{
    const auto value = wParam.toInt32();
    if (!value)
        return RESULT_ERROR;
    // The value is kept even when applying it fails, for the next channel.
    bool applied = true;
    switch (uMsg) {
    case IMPULSE_SET_TEMPO:
        m_tempo = *value;
        applied = m_channel == 0 || m_engine.setTempo(m_channel, static_cast<float>(m_tempo));
        break;
    case IMPULSE_SET_PITCH:
        m_pitch = *value;
        applied = m_channel == 0 || m_engine.setPitch(m_channel, static_cast<float>(m_pitch));
        break;
    case IMPULSE_SET_ECHO:
        m_echo = *value;
        applied = applyEcho();
        break;
    case IMPULSE_SET_REVERB:
        m_reverb = *value;
        applied = applyReverb();
        break;
    default: {
        const auto band = static_cast<size_t>(uMsg - IMPULSE_SET_BASS);
        m_bandGains[band] = *value;
        applied = applyBand(band);
    }
    }
    return applied ? RESULT_PROCESSED : RESULT_ERROR;
}

bool Voice::applyEffects()
{
    // The new channel carries no effects yet.
    m_echoEffect = 0;
    m_reverbEffect = 0;
    m_bandEffects = {};
    if (m_channel == 0)
        return true;
    bool applied = m_engine.setTempo(m_channel, static_cast<float>(m_tempo));
    applied = m_engine.setPitch(m_channel, static_cast<float>(m_pitch)) && applied;
    applied = applyEcho() && applied;
    applied = applyReverb() && applied;
    for (size_t band = 0; band < kBandCount; ++band)
        applied = applyBand(band) && applied;
    return applied;
}

// Keeps an effect on the channel while it is wanted: made once, removed when
// its setting goes to 0. Returns the effect to set, 0 when there is none.
audio::Handle Voice::keepEffect(bool wanted, audio::Handle& effect, audio::EffectType type)
{
    if (!wanted) {
        if (effect != 0)
            m_engine.removeEffect(m_channel, std::exchange(effect, 0));
        return 0;
    }
    if (effect == 0)
        effect = m_engine.addEffect(m_channel, type);
    return effect;
}

bool Voice::applyEcho()
{
    if (m_channel == 0)
        return true;
    const audio::Handle effect = keepEffect(m_echo != 0, m_echoEffect, audio::EffectType::Echo);
    if (m_echo == 0)
        return true;
    // Dry and wet nearly full, no feedback: one echo, m_echo seconds later.
    const audio::EchoParameters echo { 0.999F, 0.999F, 0.0F, static_cast<float>(m_echo) };
    return effect != 0 && m_engine.setEffectParameters(effect, echo);
}

bool Voice::applyReverb()
{
    if (m_channel == 0)
        return true;
    const audio::Handle effect = keepEffect(m_reverb != 0, m_reverbEffect, audio::EffectType::Reverb);
    if (m_reverb == 0)
        return true;
    const auto current = m_engine.effectParameters(effect);
    if (!current)
        return false;
    auto reverb = std::get<audio::ReverbParameters>(*current);
    // The mix rises steeply towards 20: 1 gives -82.308 dB, 10 gives -12 dB, 20 gives 0 dB.
    const double distance = 20.0 - m_reverb;
    reverb.reverbMixDb = static_cast<float>(-0.012 * distance * distance * distance);
    return m_engine.setEffectParameters(effect, reverb);
}

bool Voice::applyBand(size_t band)
{
    if (m_channel == 0)
        return true;
    const audio::Handle effect = keepEffect(m_bandGains[band] != 0, m_bandEffects[band], audio::EffectType::Equalizer);
    if (m_bandGains[band] == 0)
        return true;
    const auto current = m_engine.effectParameters(effect);
    if (!current)
        return false;
    auto parameters = std::get<audio::EqualizerParameters>(*current);
    parameters.centreHz = kBands[band].centreHz;
    parameters.bandwidthSemitones = kBands[band].bandwidthSemitones;
    parameters.gainDb = static_cast<float>(m_bandGains[band]);
    return m_engine.setEffectParameters(effect, parameters);
}

}  // namespace omx

#pragma once

#include <variant>

namespace omx::audio {

// An echo: what went in comes out again delaySeconds later, scaled by
// wetMix; feedback sends the echo round again. Mixes are factors 0..1.
struct EchoParameters {
    float dryMix = 0.999F;
    float wetMix = 0.999F;
    float feedback = 0.0F;
    float delaySeconds = 0.5F;
    bool operator==(const EchoParameters&) const = default;
};

// A room: reverbTimeMs is how long the tail takes to fall by 60 dB; high
// frequencies fall highFrequencyRatio times as long (0.001..0.999). The
// reverberated sound is added at reverbMixDb (0 dB = full, -96 dB = none).
struct ReverbParameters {
    float inputGainDb = 0.0F;
    float reverbMixDb = 0.0F;
    float reverbTimeMs = 1000.0F;
    float highFrequencyRatio = 0.001F;
    bool operator==(const ReverbParameters&) const = default;
};

// One peaking band: gainDb at centreHz, falling off over bandwidth
// semitones (24 semitones = two octaves around the centre).
struct EqualizerParameters {
    float centreHz = 100.0F;
    float bandwidthSemitones = 12.0F;
    float gainDb = 0.0F;
    bool operator==(const EqualizerParameters&) const = default;
};

using EffectParameters = std::variant<EchoParameters, ReverbParameters, EqualizerParameters>;

enum class EffectType { Echo, Reverb, Equalizer };

// A sound processor on a channel, working in place on interleaved floats.
class Effect {
public:
    virtual ~Effect() = default;
    virtual void process(float* interleaved, int frames) = 0;
    virtual EffectParameters parameters() const = 0;
    // False when the parameters are of another effect or out of range.
    virtual bool setParameters(const EffectParameters& parameters) = 0;
};

}  // namespace omx::audio

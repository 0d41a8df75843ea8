#pragma once

#include "Effect.h"

#include <vector>

namespace omx::audio {

// A peaking band: a second-order section after the well-known audio
// equaliser cookbook formulas, one state per channel.
class Equalizer final : public Effect {
public:
    Equalizer(int rate, int channels);
    void process(float* interleaved, int frames) override;
    EffectParameters parameters() const override { return m_parameters; }
    bool setParameters(const EffectParameters& parameters) override;

private:
    struct State {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    int m_rate;
    int m_channels;
    EqualizerParameters m_parameters;
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    std::vector<State> m_states;
};

}  // namespace omx::audio

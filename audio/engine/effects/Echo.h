#pragma once

#include "Effect.h"

#include <cstddef>
#include <vector>

namespace omx::audio {

class Echo final : public Effect {
public:
    // The longest delay kept, in seconds.
    static constexpr float kMaxDelaySeconds = 10.0F;

    Echo(int rate, int channels);
    void process(float* interleaved, int frames) override;
    EffectParameters parameters() const override { return m_parameters; }
    bool setParameters(const EffectParameters& parameters) override;

private:
    int m_rate;
    int m_channels;
    EchoParameters m_parameters;
    std::vector<float> m_line;  // delaySeconds of interleaved frames, a ring
    std::size_t m_next = 0;
};

}  // namespace omx::audio

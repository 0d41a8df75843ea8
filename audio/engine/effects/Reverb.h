#pragma once

#include "Effect.h"

#include <cstddef>
#include <vector>

namespace omx::audio {

// A small room after Schroeder: four feedback combs in parallel, whose
// feedback makes the tail fall by 60 dB in the reverb time, with a lowpass
// in each loop for the faster fall of high frequencies, then two allpasses
// that thicken the echoes. Each channel has its own, slightly longer, set.
class Reverb final : public Effect {
public:
    Reverb(int rate, int channels);
    void process(float* interleaved, int frames) override;
    EffectParameters parameters() const override { return m_parameters; }
    bool setParameters(const EffectParameters& parameters) override;

private:
    struct Comb {
        std::vector<float> line;
        std::size_t next = 0;
        float feedback = 0;
        float lowpass = 0;  // state of the damping filter
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t next = 0;
    };
    struct Room {
        std::vector<Comb> combs;
        std::vector<Allpass> allpasses;
    };
    float run(Room& room, float input);

    int m_rate;
    int m_channels;
    ReverbParameters m_parameters;
    float m_inputGain = 1;
    float m_mix = 1;
    float m_damping = 0;
    std::vector<Room> m_rooms;
};

}  // namespace omx::audio

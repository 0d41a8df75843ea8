#pragma once

#include "Impulses.h"

#include <array>
#include <cstdint>

namespace omx {

// The seven audio effects. Each is kept as the position of its slider
// (0..max); the value the listener hears is the position less the offset,
// so pitch position 20 means "unchanged" and position 0 is -20 semitones.
enum class Effect { Tempo, Pitch, Echo, Reverb, Bass, Mid, Treble };

struct EffectEntry {
    Effect effect;
    // The settings key that stores the position.
    const char* key;
    int defaultPosition;
    // The frame's label before the value: "Tempo = 5".
    const char* label;
    std::int32_t impulse;
    int offset;
    int max;
};

inline constexpr std::array<EffectEntry, 7> kEffects { {
    { Effect::Tempo, "Effect_Tempo", 50, "Tempo = ", IMPULSE_SET_TEMPO, 50, 100 },
    { Effect::Pitch, "Effect_Pitch", 20, "Pitch = ", IMPULSE_SET_PITCH, 20, 40 },
    { Effect::Echo, "Effect_Echo", 0, "Echo = ", IMPULSE_SET_ECHO, 0, 6 },
    { Effect::Reverb, "Effect_Reverb", 0, "Reverb = ", IMPULSE_SET_REVERB, 0, 20 },
    { Effect::Bass, "Effect_Bass", 15, "Bass = ", IMPULSE_SET_BASS, 15, 30 },
    { Effect::Mid, "Effect_Mid", 15, "Mid = ", IMPULSE_SET_MID, 15, 30 },
    { Effect::Treble, "Effect_Treble", 15, "Treble = ", IMPULSE_SET_TREBLE, 15, 30 },
} };

constexpr const EffectEntry& effectEntry(Effect effect)
{
    return kEffects[static_cast<std::size_t>(effect)];
}

// A position as the effect takes it: inside its range, and the tempo's
// three middle positions (49, 50, 51) all mean "unchanged", so they snap to
// the middle.
constexpr int effectPosition(Effect effect, int position)
{
    const EffectEntry& entry = effectEntry(effect);
    position = position < 0 ? 0 : position > entry.max ? entry.max : position;
    if (effect == Effect::Tempo && position >= entry.offset - 1 && position <= entry.offset + 1)
        return entry.offset;
    return position;
}

}  // namespace omx

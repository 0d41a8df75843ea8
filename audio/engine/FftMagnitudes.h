#pragma once

#include <array>
#include <vector>

namespace omx::audio {

// Magnitudes of a 512-sample FFT: bin k holds the frequency k * rate / 512,
// e.g. at 44.1 kHz bin 12 is about 1,034 Hz. A full-scale sine gives about 0.5
// in its bin (a Hann window halves a pure tone's peak).
std::array<float, 256> spectrumOf(const std::vector<float>& samples);

}  // namespace omx::audio

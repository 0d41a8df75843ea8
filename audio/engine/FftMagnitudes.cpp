/*
 * Runs 512 samples through a Hann window and FFmpeg's real forward transform, then turns the first
 * 256 complex outputs into amplitudes. Any other input length, a failed transform setup or a
 * failed allocation leaves every magnitude at zero.
 */
#include "FftMagnitudes.h"

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/tx.h>
}

#include <cmath>
#include <complex>
#include <numbers>

namespace omx::audio {

std::array<float, 256> spectrumOf(const std::vector<float>& samples)
{
    constexpr int kSize = 512;
    std::array<float, 256> magnitudes {};
    AVTXContext* transform = nullptr;
    av_tx_fn run = nullptr;
    const float scale = 1.0F;
    // The transform is set up per call and released before returning.
    if (samples.size() != kSize || av_tx_init(&transform, &run, AV_TX_FLOAT_RDFT, 0, kSize, &scale, 0) < 0)
        return magnitudes;
    // FFmpeg's transforms want aligned buffers, and the real transform writes
    // kSize / 2 + 1 complex values.
    auto* input = static_cast<float*>(av_malloc(kSize * sizeof(float)));
    auto* output = static_cast<std::complex<float>*>(av_malloc((kSize / 2 + 1) * sizeof(std::complex<float>)));
    if (input != nullptr && output != nullptr) {
        for (int i = 0; i < kSize; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kSize);
            input[i] = static_cast<float>(samples[static_cast<size_t>(i)] * hann);
        }
        run(transform, output, input, sizeof(std::complex<float>));
        // The transform yields 257 values, and the last one, at half the rate, is dropped.
        // Multiplying by 2 / 512 folds in the mirrored negative frequencies and undoes the
        // transform's growth with size.
        for (size_t k = 0; k < magnitudes.size(); ++k)
            magnitudes[k] = std::abs(output[k]) * 2.0F / kSize;
    }
    av_free(input);
    av_free(output);
    av_tx_uninit(&transform);
    return magnitudes;
}

}  // namespace omx::audio

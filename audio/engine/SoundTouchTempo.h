/*
 * Declares the TempoProcessor that owns a SoundTouch object through a unique_ptr, with SoundTouch
 * only forward declared here.
 */
#pragma once

#include "TempoProcessor.h"

#include <memory>

namespace soundtouch {
class SoundTouch;
}

namespace omx::audio {

// Tempo and pitch through SoundTouch.
class SoundTouchTempo final : public TempoProcessor {
public:
    SoundTouchTempo(int rate, int channels);
    // Defined in the .cpp, where SoundTouch is a complete type, because unique_ptr must see the
    // full type to delete it.
    ~SoundTouchTempo() override;

    void setTempo(float factor) override;
    void setPitchSemitones(float semitones) override;
    void put(const float* interleaved, int frames) override;
    int receive(float* interleaved, int frames) override;
    int ready() const override;
    int unprocessed() const override;
    double inputOutputRatio() const override;
    void flush() override;
    void clear() override;

private:
    std::unique_ptr<soundtouch::SoundTouch> m_soundTouch;
};

}  // namespace omx::audio

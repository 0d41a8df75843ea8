#pragma once

namespace omx::audio {

// Changes the tempo and pitch of interleaved float frames apart from each
// other. It holds back frames while it works: what goes in comes out later,
// and flush() pushes the last ones out padded with silence.
class TempoProcessor {
public:
    virtual ~TempoProcessor() = default;
    // 1 is the tempo as it is, 2 twice as fast.
    virtual void setTempo(float factor) = 0;
    virtual void setPitchSemitones(float semitones) = 0;
    virtual void put(const float* interleaved, int frames) = 0;
    // Takes up to frames frames; returns how many it wrote.
    virtual int receive(float* interleaved, int frames) = 0;
    // Frames ready to be received.
    virtual int ready() const = 0;
    // Frames put in and not yet worked on.
    virtual int unprocessed() const = 0;
    // Source frames taken for each frame given at the present settings:
    // 0.25 at a quarter of the tempo, 4 at four times the tempo.
    virtual double inputOutputRatio() const = 0;
    virtual void flush() = 0;
    // Drops everything held, for a seek.
    virtual void clear() = 0;
};

}  // namespace omx::audio

/*
 * Implements TempoProcessor by handing each call to one owned SoundTouch object, which is told the
 * rate and channel count at construction. Frame counts pass through as SoundTouch sample counts,
 * where one sample covers all channels of a frame, cast between int and unsigned.
 */
#include "SoundTouchTempo.h"

#include <soundtouch/SoundTouch.h>

namespace omx::audio {

SoundTouchTempo::SoundTouchTempo(int rate, int channels)
    : m_soundTouch(std::make_unique<soundtouch::SoundTouch>())
{
    m_soundTouch->setSampleRate(static_cast<unsigned>(rate));
    m_soundTouch->setChannels(static_cast<unsigned>(channels));
}

SoundTouchTempo::~SoundTouchTempo() = default;

void SoundTouchTempo::setTempo(float factor)
{
    m_soundTouch->setTempo(factor);
}

void SoundTouchTempo::setPitchSemitones(float semitones)
{
    m_soundTouch->setPitchSemiTones(semitones);
}

void SoundTouchTempo::put(const float* interleaved, int frames)
{
    m_soundTouch->putSamples(interleaved, static_cast<unsigned>(frames));
}

int SoundTouchTempo::receive(float* interleaved, int frames)
{
    // May return fewer than frames, or 0 when nothing is ready; frames not taken stay for a later
    // call.
    return static_cast<int>(m_soundTouch->receiveSamples(interleaved, static_cast<unsigned>(frames)));
}

int SoundTouchTempo::ready() const
{
    return static_cast<int>(m_soundTouch->numSamples());
}

int SoundTouchTempo::unprocessed() const
{
    return static_cast<int>(m_soundTouch->numUnprocessedSamples());
}

double SoundTouchTempo::inputOutputRatio() const
{
    return m_soundTouch->getInputOutputSampleRatio();
}

void SoundTouchTempo::flush()
{
    m_soundTouch->flush();
}

void SoundTouchTempo::clear()
{
    // Unlike flush, this drops the held frames without putting any of them out.
    m_soundTouch->clear();
}

}  // namespace omx::audio

/*
 * Caches the painted pulse frames for one look of the marked rows, each under its colours. A
 * change of look, or a new server picture, makes what was kept invalid, here or on the server.
 */
#include "PulseFrames.h"

#include <algorithm>

namespace omx {

void PulseFrames::follow(const MarkedRowsLook& look)
{
    if (look == m_look)
        return;
    m_look = look;
    m_frames.clear();
    // A picture sized for the old frames does not fit the new.
    m_serverPicture = 0;
}

PulseFrames::Frame* PulseFrames::find(std::uint64_t colours)
{
    const auto found
        = std::find_if(m_frames.begin(), m_frames.end(), [colours](const Frame& f) { return f.colours == colours; });
    return found == m_frames.end() ? nullptr : &*found;
}

void PulseFrames::add(std::uint64_t colours, QImage rows)
{
    if (m_frames.size() < kMostFrames)
        m_frames.push_back(Frame { colours, std::move(rows), false });
}

int PulseFrames::top(const Frame& frame) const
{
    // The offset is the frame's place in the vector times this frame's height: the third frame, 20
    // pixels high, lies at 40.
    return static_cast<int>(&frame - m_frames.data()) * frame.rows.height();
}

void PulseFrames::serverPicture(std::uint32_t id)
{
    m_serverPicture = id;
    for (Frame& frame : m_frames)
        frame.onServer = false;
}

}  // namespace omx

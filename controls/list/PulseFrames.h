#pragma once

#include <QFont>
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace omx {

// Everything but the selected-text and focus colours that the marked rows'
// pixels depend on: two looks that compare equal draw the same rows.
struct MarkedRowsLook {
    // Sizes, places, colours and switches of the list, then for each marked
    // row its index, top, state and image.
    std::vector<std::int64_t> numbers;
    std::vector<std::string> texts;
    QFont font;

    bool operator==(const MarkedRowsLook&) const = default;
};

// The playlist's pulse recolours the marked rows 33 times a second through a
// cycle of 26 colours, the same cycle over and over. Each colour's rows are
// kept the first time they are painted, stacked in one frame, while the rows
// look as they did: later ticks copy the kept frame instead of painting the
// rows again. The frames are also kept on the X server, stacked in one
// picture, so that a tick sends no pixels at all.
class PulseFrames {
public:
    // More than the cycle's colours, and at most this many marked rows shown:
    // a frame is kept here and on the server.
    static constexpr int kMostFrames = 32;
    static constexpr int kMostRows = 4;

    struct Frame {
        std::uint64_t colours = 0;
        QImage rows;  // the marked rows one below the other, in pixels
        bool onServer = false;
    };

    // Forgets every frame unless they were kept for this look.
    void follow(const MarkedRowsLook& look);
    // The frame kept for these colours, else null.
    Frame* find(std::uint64_t colours);
    // Keeps the rows painted in these colours, unless all frames are taken.
    void add(std::uint64_t colours, QImage rows);
    // Where a frame lies in the picture on the server, in its pixels.
    int top(const Frame& frame) const;
    // The server's picture of all frames, 0 when there is none yet; setting
    // another marks every frame as not sent to it.
    std::uint32_t serverPicture() const { return m_serverPicture; }
    void serverPicture(std::uint32_t id);

private:
    MarkedRowsLook m_look;
    std::vector<Frame> m_frames;
    std::uint32_t m_serverPicture = 0;
};

}  // namespace omx

#pragma once

#include <QColor>
#include <Qt>

#include <optional>

namespace omx {

struct MainControls;

namespace mInfoDisplay {

// The pulse colour at position n (0..50) between the skin's start colour A
// and end colour B: per channel A + (n + 1) x step, step = (B - A) / 50 with
// halves to even, held at 255. Nothing when a channel of B lies below A's.
// A = (128, 128, 238), B = (255, 255, 255): steps 3, 3, 0, so position 2
// gives (137, 137, 238) and from position 42 on red and green stay at 255.
std::optional<QColor> BlendPulse(const QColor& A, const QColor& B, int n);

// Asks the audio cell for the texts of the display mode kept in the main
// window and draws them: "00:12 | 03:20" (elapsed), "03:08 | 03:20"
// (remaining, the first start's mode), "44kHz.stereo" or "128 kb/s". A
// stream of unknown length shows its elapsed time alone in both time
// modes: "00:12".
// Playback calls it when an item starts and on every poll.
void RefreshInfoDisplay(MainControls& form);
// Empties the box; playback calls it when it stops.
void ClearInfoDisplay(MainControls& form);
// The stored display mode; the first start's mode (1) when the setting holds
// none of the four.
int storedDisplayMode();
// A left press on the box shows the next mode (0 after 3) and stores it.
void picInfoDisplay_MouseDown(MainControls& form, Qt::MouseButton button);

}  // namespace mInfoDisplay

}  // namespace omx

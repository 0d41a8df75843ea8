#pragma once

#include "ObjectRef.h"
#include "Variant.h"

#include <cstdint>

namespace omx {

class BrainLink;

namespace mVisualizer {

// The desktop's work area in screen pixels; right and bottom lie just past
// the last usable pixel, so a 1280-wide screen at 0 has right = 1280.
struct WorkArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The one user-interface cell of the process, set at the start impulse; every
// window and module reaches the Brain through it. Null before the start
// impulse and after the cell is gone, when sending does nothing.
BrainLink* SharedInstance();
void SetSharedInstance(BrainLink* instance);
// The Brain the cell is connected to; none before the start impulse.
ObjectRef Server();

// Hands an impulse to the Brain through the shared instance; lParam1 and
// lParam2 come back with the answers. Always 0, as the Brain answers nothing.
int32_t sendBrainImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2);
// The same with both lParams 32-bit 0, for impulses that answer nothing.
void sendBrainValue(int32_t uMsg, const Variant& wParam);

const WorkArea& workArea();
// Reads the primary screen's available geometry.
void RefreshWorkArea();

}  // namespace mVisualizer

}  // namespace omx

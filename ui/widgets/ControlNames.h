#pragma once

#include "model/PlayerState.h"
#include "widgets/MainControls.h"

#include <QString>

#include <cstddef>

namespace omx {

// What assistive technology calls each of the window's controls: short,
// plain words, the same whatever the skin's tooltips say.
QString controlName(Button button);
QString controlName(Toggle toggle);
QString controlName(Frame frame);
// By the slider's element number: 0 "Position", 1 "Volume", 3 "Tempo".
QString sliderName(std::size_t index);
// "Stopped", "Playing" or "Paused".
QString statusName(PlayerState::Status status);

}  // namespace omx

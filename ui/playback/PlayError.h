#pragma once

#include <QString>

#include <cstdint>

namespace omx {

// Why a file did not play, in the words the scrolling title shows after
// "Cannot play <title>: ": "not found", "not a supported format", "damaged",
// "network error". A PLAY_ERROR_ code of the audio cell.
QString playErrorText(std::int32_t code);

// Asks the audio cell why the last file it was given did not start.
std::int32_t askPlayError();

}  // namespace omx

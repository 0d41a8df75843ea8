/*
 * Turns a PLAY_ERROR_ code into the phrase the title shows, and asks the audio cell for the code
 * of its last failed start through a brain impulse.
 */
#include "playback/PlayError.h"

#include "Impulses.h"
#include "common/mVisualizer.h"

namespace omx {

QString playErrorText(std::int32_t code)
{
    switch (code) {
    case PLAY_ERROR_NOT_FOUND:
        return QStringLiteral("not found");
    case PLAY_ERROR_NO_ACCESS:
        return QStringLiteral("no permission to read it");
    case PLAY_ERROR_FORMAT:
        return QStringLiteral("not a supported format");
    case PLAY_ERROR_DAMAGED:
        return QStringLiteral("damaged");
    case PLAY_ERROR_NETWORK:
        return QStringLiteral("network error");
    default:
        // No audio cell, or one that gives no reason.
        return QStringLiteral("the audio engine gave no reason");
    }
}

std::int32_t askPlayError()
{
    // Both stay 0 unless the audio cell writes them, and toInt32Or falls back to 0 as well.
    Variant code = 0;
    Variant unused = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_AUDIO_FAMILY, SUB_AUDIO_PLAY_ERROR, code, unused);
    return code.toInt32Or(0);
}

}  // namespace omx

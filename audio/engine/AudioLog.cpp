/*
 * Defines the logging category that AudioLog.h declares, enabling warnings and above unless
 * logging rules say otherwise.
 */
#include "AudioLog.h"

namespace omx::audio {

Q_LOGGING_CATEGORY(audioLog, "ombrix.audio", QtWarningMsg)

}  // namespace omx::audio

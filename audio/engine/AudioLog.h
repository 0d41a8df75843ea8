#pragma once

#include <QLoggingCategory>

namespace omx::audio {

// "ombrix.audio": why a file, stream, device or format plug-in was refused.
// Warnings show by default; QT_LOGGING_RULES="ombrix.audio.debug=true"
// also shows which decoder and device each channel got.
Q_DECLARE_LOGGING_CATEGORY(audioLog)

}  // namespace omx::audio

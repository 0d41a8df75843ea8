#pragma once

#include <QLoggingCategory>

namespace omx {

// "ombrix.ui": why the user interface skipped a step it could not take (the
// media service's bus name, a save of the playlist, a lyrics request, a hot
// key). Warnings show by default.
Q_DECLARE_LOGGING_CATEGORY(uiLog)

}  // namespace omx

/*
 * Defines the "ombrix.ui" logging category, with warnings and above enabled by default.
 */
#include "common/UiLog.h"

namespace omx {

Q_LOGGING_CATEGORY(uiLog, "ombrix.ui", QtWarningMsg)

}  // namespace omx

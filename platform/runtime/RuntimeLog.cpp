/*
 * Defines lcRuntime; messages below warning level start disabled.
 */
#include "RuntimeLog.h"

Q_LOGGING_CATEGORY(lcRuntime, "ombrix.runtime", QtWarningMsg)

/*
 * Defines the host's logging category, showing warnings and above by default.
 */
#include "HostLog.h"

Q_LOGGING_CATEGORY(lcHost, "ombrix.host", QtWarningMsg)

/*
 * Defines the logging category the tag cell warns through.
 */
#include "TagsLog.h"

Q_LOGGING_CATEGORY(lcTags, "ombrix.tags", QtWarningMsg)

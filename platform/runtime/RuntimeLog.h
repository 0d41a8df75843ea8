#pragma once

#include <QLoggingCategory>

// Why an object could not be made or a call failed: warnings are on by
// default, details with QT_LOGGING_RULES="ombrix.runtime.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcRuntime)

#pragma once

#include <QLoggingCategory>

// Why a cell was not taken: warnings are on by default, details with
// QT_LOGGING_RULES="ombrix.host.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcHost)

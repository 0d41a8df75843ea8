#pragma once

#include <QLoggingCategory>

// Files whose tags cannot be read, and why (warnings on by default).
Q_DECLARE_LOGGING_CATEGORY(lcTags)

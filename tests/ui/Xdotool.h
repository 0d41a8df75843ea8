#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace omx::test {

// Runs an X client tool (xdotool, xwininfo, xprop) on the test display
// (OMX_TEST_DISPLAY); its standard output.
std::string onTestDisplay(const QString& program, const QStringList& arguments);
std::string xdotool(const QStringList& arguments);

}  // namespace omx::test

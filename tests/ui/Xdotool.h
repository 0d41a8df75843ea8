#pragma once

#include <QStringList>

#include <string>

namespace omx::test {

// Runs xdotool on the test display (OMX_TEST_DISPLAY); its standard output.
std::string xdotool(const QStringList& arguments);

}  // namespace omx::test

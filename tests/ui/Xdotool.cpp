/*
 * Runs a program with DISPLAY set to OMX_TEST_DISPLAY and the rest of the environment inherited.
 * It waits up to 30 seconds and returns what the program wrote to standard output.
 */
#include "Xdotool.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>

namespace omx::test {

std::string onTestDisplay(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(std::getenv("OMX_TEST_DISPLAY")));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
}

std::string xdotool(const QStringList& arguments)
{
    return onTestDisplay(QStringLiteral("xdotool"), arguments);
}

}  // namespace omx::test

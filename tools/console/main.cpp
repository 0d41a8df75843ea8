// OmxConsole [DIR]: a Brain with the cells found under DIR (default: this
// program's folder), driven by impulses read from standard input, one a line:
//   <code> <wParam> <lParam1> <lParam2>
// It prints the combined result and lParam1 and lParam2 after the broadcast.
// "wait <ms>" runs the event loop for that long. Error reports go to stderr.
#include "Brain.h"
#include "ConsoleLine.h"
#include "Impulses.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <iostream>

namespace {

void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

std::string cellFolder(int argc, char* argv[])
{
    std::filesystem::path folder = argc > 1
        ? std::filesystem::absolute(argv[1])
        : std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    std::string path = folder.lexically_normal().string();
    if (!path.ends_with('/'))
        path += '/';
    return path;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Without a display the console still runs, on Qt's offscreen platform.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    const omx::OwnedBrain brain = omx::makeBrain(QCoreApplication::applicationFilePath().toStdString());
    brain->setErrorReporter([](int32_t number, const std::string& source, const std::string& description) {
        std::cerr << "error report: " << number << ' ' << source << ": " << description << std::endl;
    });
    brain->search4Cells(cellFolder(argc, argv), "*.so", true);

    std::string text;
    while (std::getline(std::cin, text)) {
        omx::ConsoleLine line = omx::parseConsoleLine(text);
        if (const auto* wait = std::get_if<omx::WaitLine>(&line)) {
            runEventLoopFor(wait->milliseconds);
        } else if (const auto* bad = std::get_if<omx::BadLine>(&line)) {
            std::cout << "error: " << bad->reason << std::endl;
        } else if (auto* impulse = std::get_if<omx::ImpulseLine>(&line)) {
            const int32_t result
                = brain->sendImpulse(impulse->code, impulse->wParam, impulse->lParam1, impulse->lParam2);
            std::cout << result << ' ' << omx::formatLiteral(impulse->lParam1) << ' '
                      << omx::formatLiteral(impulse->lParam2) << std::endl;
        }
        QCoreApplication::processEvents();
    }

    omx::Variant none1 = 0;
    omx::Variant none2 = 0;
    brain->ProcessImpulse(omx::Variant::null(), omx::IMPULSE_SHUTDOWN, 0, none1, none2);
    return 0;
}

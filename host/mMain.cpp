#include "mMain.h"

#include "Brain.h"
#include "FontWarmUp.h"
#include "Impulses.h"
#include "InstanceMessage.h"
#include "frmErr.h"
#include "mInstance.h"

#include <QApplication>

#include <filesystem>

namespace omx::mMain {

namespace {

// The arguments after the program name as one text, as the user interface
// reads it: "/ADD /music/a b.mp3" is the switch and one path.
std::string commandLineOf(int argc, char* argv[])
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return commandLine;
}

std::filesystem::path programFile(const char* argv0)
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0) : self;
}

void forwardToFirstInstance(const std::string& commandLine)
{
    auto instance = mInstance::FindInstanceWindow();
    if (!instance)
        return;
    if (commandLine.empty())
        mInstance::ActivateInstanceWindow(*instance);
    else
        mInstance::SendCommandLine(*instance, commandLine);
}

}  // namespace

int start(int argc, char* argv[])
{
    const std::string commandLine = commandLineOf(argc, argv);
    OwnedBrain brain = makeBrain(programFile(argv[0]));
    if (!brain->IsFirstInstance()) {
        forwardToFirstInstance(commandLine);
        return 0;
    }

    FontWarmUp fonts;
    QApplication app(argc, argv);
    const std::jthread fontDatabase = fonts.fillFontDatabase();
    QApplication::setApplicationName("Ombrix");
    // The cells' windows come and go; the host lives until the shutdown impulse.
    QApplication::setQuitOnLastWindowClosed(false);
    frmErr errorCenter;
    InstanceServer instanceServer(kInstanceTimeout);
    bool shutDown = false;
    brain->setErrorReporter([&](int32_t number, const std::string& source, const std::string& description) {
        errorCenter.RaiseERR(number, QString::fromStdString(source), QString::fromStdString(description));
    });
    brain->setShutdownHandler([&] {
        shutDown = true;
        instanceServer.close();
        errorCenter.hide();
        QApplication::quit();
    });

    brain->search4Cells(brain->programFolder().string() + "/", "*.so", true);
    Variant missing1 = Variant::missing();
    Variant missing2 = Variant::missing();
    brain->sendImpulse(IMPULSE_START, Variant::missing(), missing1, missing2);

    Variant window = 0;
    Variant unused = Variant::null();
    const int32_t answer = brain->sendImpulse(IMPULSE_UI_FAMILY, SUB_UI_CREATE_WINDOW, window, unused);
    if (answer == RESULT_PROCESSED || answer == RESULT_SELFISH_PROCESSED) {
        mInstance::MarkInstanceWindow(instanceServer, window.toInt32Or(0));
        Variant open = true;
        Variant line = commandLine;
        brain->sendImpulse(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, open, line);
        if (!shutDown)
            QApplication::exec();
    } else {
        errorCenter.RaiseERR(
            13, "Ombrix", QString("Brain has %1 cell(s). It doesn't have any visualizer.").arg(brain->Capacity()));
        Variant one1 = 1;
        Variant one2 = 1;
        brain->ProcessImpulse(Variant::null(), IMPULSE_SHUTDOWN, 1, one1, one2);
    }
    // The cells go while the application object, which their windows need, still exists.
    brain.reset();
    return 0;
}

}  // namespace omx::mMain

#include "mMain.h"

#include "Brain.h"
#include "CellPreload.h"
#include "DisplayChoice.h"
#include "DisplayHold.h"
#include "FontWarmUp.h"
#include "Impulses.h"
#include "InstanceMessage.h"
#include "InterfaceZoom.h"
#include "frmErr.h"
#include "mInstance.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace omx::mMain {

namespace {

// A relative path that names something here is made absolute, so that the
// first instance, running in another folder, finds it: "a.mp3" started in
// /music becomes "/music/a.mp3". Anything else ("quit", a stream address,
// a path that is not there) is handed on as it stands. A leading quote
// stays in front, as the user interface reads it.
std::string absolutePath(const std::string& argument)
{
    const bool quoted = argument.starts_with('"');
    std::string path = argument.substr(quoted ? 1 : 0);
    if (path.ends_with('"'))
        path.pop_back();
    std::error_code error;
    if (path.empty() || path.starts_with('/') || !std::filesystem::exists(path, error))
        return argument;
    const auto absolute = (std::filesystem::current_path(error) / argument.substr(quoted ? 1 : 0)).lexically_normal();
    return error ? argument : (quoted ? "\"" : "") + absolute.string();
}

// The command lines that the user interface takes one at a time, one per
// path: "Ombrix a.mp3 b.ogg" gives "/music/a.mp3" (it replaces the playlist
// and plays) and then "/ADD /music/b.ogg" (appended); "Ombrix /add a b"
// appends both. An argument with blanks in it is one path. No arguments
// give one empty command line.
std::vector<std::string> commandLinesOf(int argc, char* argv[])
{
    std::vector<std::string> lines;
    bool adding = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (QString::fromStdString(argument).compare(QStringLiteral("/ADD"), Qt::CaseInsensitive) == 0) {
            // After the first path every path is added anyway.
            adding = adding || lines.empty();
            continue;
        }
        lines.push_back((adding || !lines.empty() ? "/ADD " : "") + absolutePath(argument));
    }
    if (lines.empty())
        lines.emplace_back(adding ? "/ADD" : "");
    return lines;
}

std::filesystem::path programFile(const char* argv0)
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0) : self;
}

// One message per command line, in order; each waits until the first
// instance has handled it, so they arrive in that order.
void forwardToFirstInstance(const std::vector<std::string>& commandLines)
{
    for (const std::string& commandLine : commandLines) {
        auto instance = mInstance::FindInstanceWindow();
        if (!instance)
            return;
        if (commandLine.empty())
            mInstance::ActivateInstanceWindow(*instance);
        else
            mInstance::SendCommandLine(*instance, commandLine);
    }
}

// The program's arguments with "-platform <name>" added for the application
// object, which takes it out again: a choice made this way reaches no
// program the player starts, as an exported QT_QPA_PLATFORM would.
class QtArguments {
public:
    QtArguments(int argc, char* argv[], const std::string& platform)
        : m_platform(platform)
    {
        m_pointers.assign(argv, argv + argc);
        if (!m_platform.empty()) {
            m_pointers.push_back(m_option.data());
            m_pointers.push_back(m_platform.data());
        }
        m_count = static_cast<int>(m_pointers.size());
        m_pointers.push_back(nullptr);
    }

    int& count() { return m_count; }
    char** values() { return m_pointers.data(); }

private:
    std::string m_option = "-platform";
    std::string m_platform;
    std::vector<char*> m_pointers;
    int m_count = 0;
};

}  // namespace

int start(int argc, char* argv[])
{
    const std::vector<std::string> commandLines = commandLinesOf(argc, argv);
    OwnedBrain brain = makeBrain(programFile(argv[0]));
    if (!brain->IsFirstInstance()) {
        forwardToFirstInstance(commandLines);
        return 0;
    }

    const DisplayChoice choice = DisplayChoice::fromEnvironment();
    if (choice.kind == DisplayChoice::Kind::None) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return 1;
    }
    QtArguments qtArguments(argc, argv, choice.platform);

    const std::string cellFolder = brain->programFolder().string() + "/";
    const std::vector<std::string> cellFiles = Brain::cellFiles(cellFolder, "*.so");
    CellPreload cellPreload(cellFiles);
    InterfaceZoom zoom(cellFiles);
    FontWarmUp fonts;
    DisplayHold display;
    QApplication app(qtArguments.count(), qtArguments.values());
    display.release();
    zoom.release();
    const StartupTask<void> fontDatabase = fonts.fillFontDatabase();
    QApplication::setApplicationName("Ombrix");
    // The cells' windows come and go; the host lives until the shutdown impulse.
    QApplication::setQuitOnLastWindowClosed(false);
    // Made on the first error: most starts never show it.
    std::optional<frmErr> errorCenter;
    const auto showError = [&](int32_t number, const QString& source, const QString& description) {
        if (!errorCenter)
            errorCenter.emplace();
        errorCenter->RaiseERR(number, source, description);
    };
    InstanceServer instanceServer(kInstanceTimeout);
    bool shutDown = false;
    brain->setErrorReporter([&](int32_t number, const std::string& source, const std::string& description) {
        showError(number, QString::fromStdString(source), QString::fromStdString(description));
    });
    brain->setShutdownHandler([&] {
        shutDown = true;
        instanceServer.close();
        if (errorCenter)
            errorCenter->hide();
        QApplication::quit();
    });

    {
        const std::vector<Library> preloaded = cellPreload.finish();
        brain->search4Cells(cellFolder, "*.so", true);
    }
    Variant missing1 = Variant::missing();
    Variant missing2 = Variant::missing();
    brain->sendImpulse(IMPULSE_START, Variant::missing(), missing1, missing2);

    Variant window = 0;
    Variant unused = Variant::null();
    const int32_t answer = brain->sendImpulse(IMPULSE_UI_FAMILY, SUB_UI_CREATE_WINDOW, window, unused);
    if (answer == RESULT_PROCESSED || answer == RESULT_SELFISH_PROCESSED) {
        // The user interface brings its window back itself, by the way its
        // tray icon and media service do: a window hidden behind the tray
        // icon must lose the icon as it comes back.
        mInstance::MarkInstanceWindow(instanceServer, window.toInt32Or(0), [&brain] {
            Variant restore = false;
            Variant wasMinimised = 0;
            brain->sendImpulse(IMPULSE_UI_FAMILY, SUB_UI_MINIMIZE, restore, wasMinimised);
        });
        Variant open = true;
        Variant line = commandLines.front();
        brain->sendImpulse(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, open, line);
        // Further paths reach the window as a later start's would.
        for (std::size_t i = 1; i < commandLines.size() && !shutDown; ++i)
            mInstance::DeliverCommandLine(window.toInt32Or(0), QByteArray::fromStdString(commandLines[i]));
        if (!shutDown)
            QApplication::exec();
    } else {
        showError(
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

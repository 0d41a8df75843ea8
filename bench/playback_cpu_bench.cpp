// The CPU the whole player spends while it plays, against the audio cell
// alone playing the same file in OmxConsole, in the same run; then what the
// player spends idle, its window shown and minimised. Every figure is the
// process's user + system time over a fixed span (60 s unless the first
// argument gives other seconds), scaled to one minute. Sound goes to the
// no-sound device, which plays in real time: the sound server's address is
// pointed at nothing.
//
// The player runs from a copy of the installed layout in a temporary
// folder; the span starts once its window is painted, so start-up is left
// out. It needs an X server (DISPLAY) and the ffmpeg program. Two floors
// follow: a minimal Qt program running the same two timers in a window of
// the player's size, idle and moving a title, so that the figures can be
// read against what the toolkit spends on its own on this machine. Last, the
// X server's time over the same spans, when it runs on this machine: what a
// program saves by drawing less there must not reappear in the server.
#include "bench_support.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The skin's minimise button, 5 pixels inside its top-left corner (239, 11).
constexpr int kMinimiseX = 244;
constexpr int kMinimiseY = 16;
// Time for a start to settle before its span begins.
constexpr auto kSettle = std::chrono::seconds(3);

// User + system time of another process, from /proc/<pid>/stat.
double cpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which may hold blanks, in parentheses.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15)
            ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Child {
    pid_t pid = 0;
    int input = -1;  // the child's standard input, when piped
};

Child spawn(const std::vector<std::string>& arguments, bool pipeInput)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = { -1, -1 };
    if (pipeInput) {
        if (::pipe(pipeEnds) != 0)
            throw std::runtime_error("no pipe");
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    Child child;
    const int failed = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeInput) {
        ::close(pipeEnds[0]);
        child.input = pipeEnds[1];
    }
    if (failed != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    return child;
}

void stop(Child& child)
{
    if (child.input >= 0)
        ::close(child.input);
    kill(child.pid, SIGTERM);
    waitpid(child.pid, nullptr, 0);
}

// CPU seconds per minute over one span: of the measured process, and of the
// X server, which draws whatever the process sends it.
struct Spent {
    double process = 0;
    double server = 0;
};

// The X server of the display, when it runs on this machine as a program
// named Xvfb, Xorg or X with the display's name among its arguments; 0
// when none is found.
pid_t xServerOf(const std::string& displayName)
{
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream file(entry.path() / "cmdline");
        std::vector<std::string> arguments;
        for (std::string argument; std::getline(file, argument, '\0');)
            arguments.push_back(argument);
        if (arguments.empty())
            continue;
        const std::string program = fs::path(arguments[0]).filename().string();
        if (program != "Xvfb" && program != "Xorg" && program != "X")
            continue;
        for (const std::string& argument : arguments) {
            if (argument == displayName)
                return static_cast<pid_t>(std::stol(name));
        }
    }
    return 0;
}

pid_t g_xServer = 0;

Spent perMinute(pid_t pid, std::chrono::seconds span)
{
    const double before = cpuSeconds(pid);
    const double serverBefore = g_xServer != 0 ? cpuSeconds(g_xServer) : 0;
    const auto start = Clock::now();
    std::this_thread::sleep_for(span);
    const double scale = 60.0 / std::chrono::duration<double>(Clock::now() - start).count();
    Spent spent;
    spent.process = (cpuSeconds(pid) - before) * scale;
    if (g_xServer != 0)
        spent.server = (cpuSeconds(g_xServer) - serverBefore) * scale;
    return spent;
}

// The player's main window: the top-level window of the skin's size.
Window playerWindow(Display* display)
{
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        Window found = 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable
                && attributes.width == 293 && attributes.height == 277)
                found = children[i];
        }
        if (children != nullptr)
            XFree(children);
        if (found != 0)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("the player showed no window");
}

// A window manager creates and destroys windows of its own while the bench
// looks through the root's children: a child gone between the query and the
// look at its attributes is skipped, not fatal.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

fs::path installation(const fs::path& root)
{
    fs::create_directories(root);
    for (const fs::directory_entry& entry : fs::directory_iterator(OMX_BIN_DIR)) {
        const fs::path name = entry.path().filename();
        if (name == "lib")
            fs::create_directory_symlink(entry.path(), root / name);
        else if (name == "Ombrix" || entry.is_directory())
            fs::copy(entry.path(), root / name, fs::copy_options::recursive);
    }
    return root / "Ombrix";
}

struct Figures {
    Spent console;
    Spent player;
    Spent idleShown;
    Spent idleMinimised;
    Spent timersAlone;  // a minimal Qt window with the same two timers
    Spent timersDrawing;  // the same, moving a title on each tick
};

// CPU per minute of the minimal Qt program with the player's timers.
Spent tickReference(Display* display, const std::string& mode, std::chrono::seconds span)
{
    Child reference = spawn({ OMX_TICK_REFERENCE, mode }, false);
    playerWindow(display);
    std::this_thread::sleep_for(kSettle);
    const Spent figure = perMinute(reference.pid, span);
    stop(reference);
    return figure;
}

Figures measureAll(Display* display, const fs::path& folder, std::chrono::seconds span)
{
    const fs::path track = folder / "track.mp3";
    omx::bench::runFfmpeg(
        omx::bench::richStereoSignal() + "-t " + std::to_string(span.count() + 20) + " -c:a libmp3lame -b:a 192k",
        track);
    const fs::path ombrix = installation(folder / "player");
    Figures figures;

    Child console = spawn({ OMX_BIN_DIR "/OmxConsole", (folder / "player" / "Sonell").string() }, true);
    const std::string lines = "26 0 \"" + track.string() + "\" False\nwait "
        + std::to_string((span + kSettle + std::chrono::seconds(5)).count() * 1000) + "\n";
    if (::write(console.input, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size()))
        throw std::runtime_error("the console takes no input");
    std::this_thread::sleep_for(kSettle);
    figures.console = perMinute(console.pid, span);
    stop(console);
    figures.timersAlone = tickReference(display, "still", span);
    figures.timersDrawing = tickReference(display, "draw", span);

    Child player = spawn({ ombrix.string(), track.string() }, false);
    playerWindow(display);
    std::this_thread::sleep_for(kSettle);
    figures.player = perMinute(player.pid, span);
    stop(player);

    // Started without a path, the player shows the playlist it quit with
    // and plays nothing, as a user's player mostly stands: the pulse
    // recolours the current row.
    player = spawn({ ombrix.string() }, false);
    const Window window = playerWindow(display);
    std::this_thread::sleep_for(kSettle);
    figures.idleShown = perMinute(player.pid, span);
    // Its own minimise button, pressed as a user presses it.
    XWarpPointer(display, None, window, 0, 0, 0, 0, kMinimiseX, kMinimiseY);
    XSync(display, False);
    const std::string click = "xdotool click 1";
    if (std::system(click.c_str()) != 0)
        throw std::runtime_error("xdotool could not click");
    std::this_thread::sleep_for(kSettle);
    figures.idleMinimised = perMinute(player.pid, span);
    stop(player);
    return figures;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::chrono::seconds span(argc > 1 ? std::atoi(argv[1]) : 60);
    Display* display = XOpenDisplay(nullptr);
    XSetErrorHandler(ignoreXError);
    g_xServer = xServerOf(DisplayString(display));
    if (display == nullptr) {
        std::fprintf(stderr, "playback CPU bench: no X server (set DISPLAY)\n");
        return 1;
    }
    const fs::path folder = fs::temp_directory_path() / "omx-playback-cpu-bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "runtime");
    setenv("PULSE_SERVER", (folder / "no-sound-server").c_str(), 1);
    // A runtime folder of its own: no player running elsewhere takes the
    // bench's starts for later starts of itself.
    fs::permissions(folder / "runtime", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
    Figures figures;
    try {
        figures = measureAll(display, folder, span);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "playback CPU bench: %s\n", error.what());
        fs::remove_all(folder);
        return 1;
    }
    fs::remove_all(folder);
    XCloseDisplay(display);
    std::printf("CPU time per minute over %lld s, MP3 192 kbit/s to the no-sound device\n",
        static_cast<long long>(span.count()));
    const double console = figures.console.process;
    const double player = figures.player.process;
    std::printf("  %-36s %7.3f s\n", "audio cell alone (OmxConsole)", console);
    // The targets: playing costs no more than the leanest skinned player
    // measured beside it on this machine (about 0.9 to 1.0 s), an idle
    // window shown at most 0.35 s, a minimised one nothing.
    std::printf("  %-36s %7.3f s   (%.2f x the audio cell; target about 0.9 to 1.0 s)\n",
        "player, window shown, playing", player, player / console);
    std::printf("  %-36s %7.3f s   (target <= 0.35 s)\n", "player idle, window shown", figures.idleShown.process);
    std::printf("  %-36s %7.3f s   (target 0.00 s)\n", "player idle, window minimised", figures.idleMinimised.process);
    // What the 30 ms tick and the 50 ms poll cost before the player does
    // anything of its own.
    std::printf("  %-36s %7.3f s   (%.2f x the audio cell)\n", "minimal Qt window, both timers",
        figures.timersAlone.process, figures.timersAlone.process / console);
    std::printf("  %-36s %7.3f s   (%.2f x the audio cell)\n", "the same, moving a title a tick",
        figures.timersDrawing.process, figures.timersDrawing.process / console);
    std::printf("  %-36s %7.2f x   (player playing / minimal window moving a title)\n", "ratio",
        player / figures.timersDrawing.process);
    if (g_xServer == 0)
        return 0;
    std::printf("The X server's CPU time per minute over the same spans\n");
    const std::pair<const char*, const Spent*> rows[]
        = { { "while the player plays", &figures.player }, { "while the player idles, shown", &figures.idleShown },
              { "while the player idles, minimised", &figures.idleMinimised },
              { "while the minimal window waits", &figures.timersAlone },
              { "while it moves a title", &figures.timersDrawing } };
    for (const auto& [what, spent] : rows)
        std::printf("  %-36s %7.3f s\n", what, spent->server);
    return 0;
}

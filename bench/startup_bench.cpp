// Start-up of the player against a minimal Qt 6 program: the time from
// starting the program to its 293 x 277 window being mapped and painted on
// the X server, in alternating rounds, medians compared; then the resident
// memory of each once its window shows (the player with an empty playlist).
//
// Painted means: the pixel in the middle of the window is no longer black,
// the colour the X server gives a new window before its program draws.
// The player runs from a copy of the installed layout in a temporary folder,
// removed at the end; an unmeasured first start leaves its settings there, so
// the measured starts are the everyday kind.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 21;
constexpr int kWidth = 293;
constexpr int kHeight = 277;

struct Run {
    double seconds = 0;
    double residentMiB = 0;
    // CPU time of the main thread up to the first paint: the part of the
    // start that other load on the machine does not stretch.
    double mainThreadCpuMs = 0;
};

double mainThreadCpuMs(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds / 1e6;
}

double residentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

bool painted(Display* display, Window window)
{
    XImage* image = XGetImage(display, window, kWidth / 2, kHeight / 2, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return (pixel & 0xFFFFFF) != 0;
}

// Starts the program (with one argument, when given) and waits until a
// top-level window of the player's size is mapped and painted. Each folder
// keeps a class registry of its own: with one shared by the two copies of
// the player, every start would register its cells over the other copy's
// and write the registry to disk, which an everyday start does not.
Run measure(Display* display, const std::filesystem::path& program, std::string argument = {})
{
    setenv("XDG_DATA_HOME", (program.parent_path() / "data").c_str(), 1);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const std::string path = program.string();
    char* arguments[] = { const_cast<char*>(path.c_str()), argument.empty() ? nullptr : argument.data(), nullptr };
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, arguments, environ) != 0)
        throw std::runtime_error("cannot start " + path);
    Window shown = 0;
    const auto deadline = start + std::chrono::seconds(60);
    while (shown == 0 && Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes) != 0 && attributes.width == kWidth
                && attributes.height == kHeight)
                shown = event.xmap.window;
        }
        if (shown == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    while (shown != 0 && !painted(display, shown) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    Run run;
    run.mainThreadCpuMs = mainThreadCpuMs(pid);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Let start-up work that follows the first paint settle before weighing.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run.residentMiB = residentMiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    if (shown == 0)
        throw std::runtime_error(path + " showed no window");
    return run;
}

// A copy of the installed layout: the programs and plug-ins copied
// (all but the folder `leaveOut`, when given), the shared runtime linked.
std::filesystem::path installation(const std::filesystem::path& root, const std::string& leaveOut = {})
{
    namespace fs = std::filesystem;
    fs::remove_all(root);
    fs::create_directories(root);
    for (const fs::directory_entry& entry : fs::directory_iterator(OMX_BIN_DIR)) {
        const fs::path name = entry.path().filename();
        if (name == leaveOut)
            continue;
        if (name == "lib")
            fs::create_directory_symlink(entry.path(), root / name);
        else if (name == "Ombrix" || entry.is_directory())
            fs::copy(entry.path(), root / name, fs::copy_options::recursive);
    }
    return root / "Ombrix";
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup bench: no X server (set DISPLAY)\n");
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "omx-startup-bench";
    std::vector<double> player;
    std::vector<double> reference;
    std::vector<double> playerMemory;
    std::vector<double> referenceMemory;
    std::vector<double> playerCpu;
    std::vector<double> referenceCpu;
    // The reference writing one line of text: what fonts alone add.
    std::vector<double> captioned;
    std::vector<double> captionedCpu;
    // The audio cell links the codec libraries; without it the player shows
    // how much of its start-up is that.
    std::vector<double> withoutAudio;
    try {
        const std::filesystem::path ombrix = installation(folder / "full");
        const std::filesystem::path silent = installation(folder / "silent", "Sonell");
        // A runtime folder of the bench's own: with the user's player open,
        // each start would otherwise be a second instance, which shows no
        // window of its own.
        const std::filesystem::path runtime = folder / "runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        // One start of each first, unmeasured: the files are cached and the
        // player's settings exist.
        for (const std::filesystem::path& program : { std::filesystem::path(OMX_STARTUP_REFERENCE), ombrix, silent })
            measure(display, program);
        measure(display, OMX_STARTUP_REFERENCE, "--caption");
        for (int round = 0; round < kRounds; ++round) {
            const Run ref = measure(display, OMX_STARTUP_REFERENCE);
            reference.push_back(ref.seconds);
            referenceMemory.push_back(ref.residentMiB);
            referenceCpu.push_back(ref.mainThreadCpuMs);
            const Run run = measure(display, ombrix);
            player.push_back(run.seconds);
            playerMemory.push_back(run.residentMiB);
            playerCpu.push_back(run.mainThreadCpuMs);
            withoutAudio.push_back(measure(display, silent).seconds);
            const Run withText = measure(display, OMX_STARTUP_REFERENCE, "--caption");
            captioned.push_back(withText.seconds);
            captionedCpu.push_back(withText.mainThreadCpuMs);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup bench: %s\n", error.what());
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::filesystem::remove_all(folder);
    XCloseDisplay(display);
    const double playerMs = median(player) * 1000;
    const double referenceMs = median(reference) * 1000;
    const double captionedMs = median(captioned) * 1000;
    std::printf("start-up to the first painted window, median of %d rounds\n", kRounds);
    std::printf("  minimal Qt 6 window  %8.1f ms  %6.1f MiB resident\n", referenceMs, median(referenceMemory));
    std::printf(
        "  Ombrix               %8.1f ms  %6.1f MiB resident (empty playlist)\n", playerMs, median(playerMemory));
    std::printf("  Ombrix, no audio cell %7.1f ms\n", median(withoutAudio) * 1000);
    std::printf("  minimal window with one line of text %.1f ms\n", captionedMs);
    std::printf("  ratio to the minimal window   %.2f x\n", playerMs / referenceMs);
    std::printf("  ratio to the window with text %.2f x   (target <= 1.30)\n", playerMs / captionedMs);
    std::printf("  main-thread CPU to the first paint: %.1f ms against %.1f ms, %.2f x\n", median(playerCpu),
        median(referenceCpu), median(playerCpu) / median(referenceCpu));
    std::printf("  main-thread CPU against the window with text: %.1f ms, %.2f x\n", median(captionedCpu),
        median(playerCpu) / median(captionedCpu));
    return 0;
}

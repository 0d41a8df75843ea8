// OmxFuzzRateBench: how many inputs per second the audio cell's two fuzz
// targets run, next to the replay_gain target, which parses loudness tags
// with the same engine library, sanitizers and coverage counters, and so
// stands for what libFuzzer and the instrumentation cost on their own.
//
// Usage: OmxFuzzRateBench <folder of the fuzz programs> <folder of the seed corpora>
//
// Each target fuzzes from its seeds, with a fixed seed, for a few seconds in
// a fresh corpus folder; target and reference take turns, three rounds, and
// the median of each is printed. Inputs per CPU second (user + system of the
// fuzz process and its threads) leave out what other work on the machine
// took; inputs per second of wall time are what libFuzzer itself prints. It
// never fails on a number: the exit code is 0 unless a program cannot run.
#include "bench_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 3;
constexpr int kSeconds = 5;
constexpr const char* kReference = "replay_gain";
constexpr const char* kTargets[] = { "audio_file", "audio_impulses" };

struct Rate {
    double perCpuSecond = 0;
    double perWallSecond = 0;
};

double seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// libFuzzer's "stat::number_of_executed_units: N" in its log.
std::optional<long> executedUnits(const fs::path& log)
{
    std::ifstream in(log);
    std::string line;
    constexpr std::string_view kKey = "stat::number_of_executed_units:";
    while (std::getline(in, line)) {
        if (line.starts_with(kKey))
            return std::strtol(line.c_str() + kKey.size(), nullptr, 10);
    }
    return std::nullopt;
}

// The end of a log that tells why a run failed.
void printTail(const fs::path& log)
{
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    for (size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i)
        std::cerr << lines[i] << '\n';
}

// Fuzzes one target for kSeconds from its seeds into a fresh folder.
std::optional<Rate> fuzz(const fs::path& programs, const fs::path& seeds, const std::string& name, const fs::path& work)
{
    const fs::path corpus = work / ("corpus-" + name);
    const fs::path log = work / (name + ".log");
    fs::remove_all(corpus);
    fs::create_directories(corpus);
    const std::string program = (programs / ("fuzz_" + name)).string();
    const std::string time = "-max_total_time=" + std::to_string(kSeconds);
    const std::string corpusArg = corpus.string();
    const std::string seedsArg = (seeds / name).string();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen(log.c_str(), "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        ::execl(program.c_str(), program.c_str(), time.c_str(), "-seed=1", "-print_final_stats=1", corpusArg.c_str(),
            seedsArg.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    rusage usage {};
    const bool ran
        = child > 0 && ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto units = executedUnits(log);
    if (!ran || !units) {
        std::fprintf(stderr, "OmxFuzzRateBench: %s did not run to its end:\n", program.c_str());
        printTail(log);
        return std::nullopt;
    }
    const double cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return Rate { static_cast<double>(*units) / cpu, static_cast<double>(*units) / wall };
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int run(const fs::path& programs, const fs::path& seeds, const fs::path& work)
{
    std::printf("Fuzz targets' inputs per second: %d rounds of %d s each, target and reference %s in turn, "
                "median of each; seed 1, from the seed corpus.\n",
        kRounds, kSeconds, kReference);
    std::fflush(stdout);
    for (const char* target : kTargets) {
        std::vector<double> cpu;
        std::vector<double> wall;
        std::vector<double> referenceCpu;
        std::vector<double> referenceWall;
        for (int round = 0; round < kRounds; ++round) {
            const auto measured = fuzz(programs, seeds, target, work);
            const auto reference = fuzz(programs, seeds, kReference, work);
            if (!measured || !reference)
                return 1;
            cpu.push_back(measured->perCpuSecond);
            wall.push_back(measured->perWallSecond);
            referenceCpu.push_back(reference->perCpuSecond);
            referenceWall.push_back(reference->perWallSecond);
        }
        std::printf("fuzz_%-15s %8.0f inputs/CPU s (%8.0f /wall s)  reference fuzz_%s %8.0f inputs/CPU s "
                    "(%8.0f /wall s)  target/reference %.3f cpu, %.3f wall (target >= 1,000 inputs/s)\n",
            target, median(cpu), median(wall), kReference, median(referenceCpu), median(referenceWall),
            median(cpu) / median(referenceCpu), median(wall) / median(referenceWall));
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: OmxFuzzRateBench <folder of the fuzz programs> <folder of the seed corpora>\n");
        return 2;
    }
    const fs::path programs = fs::absolute(argv[1]);
    const fs::path seeds = fs::absolute(argv[2]);
    return omx::bench::runInTemporaryFolder(
        "OmxFuzzRateBench", "omx-fuzz-rate", [&](const fs::path& work) { return run(programs, seeds, work); });
}

#pragma once

#include <QStringList>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace omx::test {

// A folder of its own under the system's temporary folder, removed with this object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    // The path with a trailing "/", as the Brain's search takes it.
    std::string withSlash() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};

// Polls condition every 10 ms until it holds or the deadline passes; true
// when it held. For what another process or thread does in its own time:
// deadlines are generous, since a loaded machine with the sanitizers on can
// be many times slower than an idle one, and a passing test never waits them.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = std::chrono::seconds(30));

// Copies a built test cell library into folder under fileName ("Test.Answer1.so").
std::filesystem::path installTestCell(
    const std::filesystem::path& folder, const std::string& fileName, const char* library = OMX_TEST_CELL);

std::string readText(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};
// Runs a program (a name in the build's bin folder, or an absolute path) to
// its end, feeding it input.
ProgramRun runProgram(const std::string& program, const QStringList& arguments, const std::string& input = {});

}  // namespace omx::test

/*
 * Shared test helpers: a temporary folder made with mkdtemp and removed with its object, copying a
 * built library into a folder, polling a condition until a deadline, whole-file text reads and
 * writes, and running a program to its end through QProcess. The helpers keep no shared state, so
 * each call stands alone.
 */
#include "TestSupport.h"

#include <QProcess>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace omx::test {

TempFolder::TempFolder()
{
    // mkdtemp replaces the trailing six X characters in place, so the pattern must be a writable
    // buffer; pattern.data() gives one, and on success the string holds the made path.
    std::string pattern = (std::filesystem::temp_directory_path() / "omx-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails; such a
    // failure is dropped.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path installTestCell(
    const std::filesystem::path& folder, const std::string& fileName, const char* library)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / fileName;
    // Without overwrite_existing, copy_file throws when a test installs the same file name a
    // second time.
    std::filesystem::copy_file(library, target, std::filesystem::copy_options::overwrite_existing);
    return target;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last check after the deadline, so a condition that came true during the final sleep
    // still counts; with a zero deadline the loop never runs and this is the only check.
    return condition();
}

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

ProgramRun runProgram(const std::string& program, const QStringList& arguments, const std::string& input)
{
    QProcess process;
    // A name with no leading slash is taken from OMX_BIN_DIR, so "tool" becomes OMX_BIN_DIR +
    // "/tool".
    const std::string path = program.starts_with('/') ? program : std::string(OMX_BIN_DIR) + "/" + program;
    process.start(QString::fromStdString(path), arguments);
    // If the program does not start within 10 s, a default ProgramRun is returned: exit code -1
    // and empty out and err.
    if (!process.waitForStarted(10000))
        return {};
    process.write(input.data(), static_cast<qint64>(input.size()));
    // Closing stdin lets a program that reads to the end of its input finish.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    ProgramRun run;
    // A program that crashed or was killed reports -1 instead of an exit code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

}  // namespace omx::test

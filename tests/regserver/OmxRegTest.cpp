/*
 * Runs the OmxReg program on test cells installed in a temporary folder, then checks its exit code
 * and what the class registry records. The fixture holds two cells that register, one without a
 * registration entry, one whose entry point fails, and a path with no file behind it.
 */
#include "ClassRegistry.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace omx;
using test::installTestCell;

class OmxRegTest : public testing::Test {
protected:
    test::TempFolder m_folder;
    const std::string a = installTestCell(m_folder.path(), "Test.A.so");
    const std::string b = installTestCell(m_folder.path(), "Test.B.so");
    const std::string noEntry = installTestCell(m_folder.path(), "Test.NoEntry.so", OMX_TEST_CELL_WITHOUT_REGISTRATION);
    // The test cell's entry point fails for a file name that carries no ProgID.
    const std::string failing = installTestCell(m_folder.path(), "Failing.so");
    // No cell is installed at this path, so loading it fails.
    const std::string missing = (m_folder.path() / "Missing.Cell.so").string();

    static int run(const QStringList& arguments) { return test::runProgram("OmxReg", arguments).exitCode; }
    static bool registered(const char* progId) { return registeredLibrary(progId).has_value(); }
};

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

TEST_F(OmxRegTest, RefusesCommandLinesWithoutFilesOrWithUnknownOptions)
{
    EXPECT_EQ(run({}), 1);
    EXPECT_EQ(run({ "/U" }), 1);
    EXPECT_EQ(run({ "-u", "/Unregister" }), 1);
    EXPECT_EQ(run({ "-" }), 1);
    EXPECT_EQ(run({ "/x", q(a) }), 1);
    EXPECT_FALSE(registered("Test.A")) << "nothing is loaded";
}

TEST_F(OmxRegTest, RegistersAndUnregistersEveryFile)
{
    EXPECT_EQ(run({ q(a), q(m_folder.path().string() + "/sub/../Test.B.so") }), 0);
    EXPECT_EQ(registeredLibrary("Test.A"), std::filesystem::path(a));
    EXPECT_EQ(registeredLibrary("Test.B"), std::filesystem::path(b)) << "the path is made absolute and plain";

    EXPECT_EQ(run({ "/U", q(a) }), 0);
    EXPECT_FALSE(registered("Test.A"));
    EXPECT_EQ(run({ "-unregister", q(b) }), 0);
    EXPECT_FALSE(registered("Test.B"));
}

// A missing file ends the run at once with 3. A, before it, stays registered, and B, after it, is
// never reached.
TEST_F(OmxRegTest, StopsAtTheFirstFileThatCannotBeLoaded)
{
    EXPECT_EQ(run({ q(a), q(missing), q(b) }), 3);
    EXPECT_TRUE(registered("Test.A"));
    EXPECT_FALSE(registered("Test.B")) << "files after the failing one are not touched";

    // B is registered first. The later "/u" is then tried as a file, fails to load and gives 3.
    EXPECT_EQ(run({ q(b), "/u" }), 3) << "an option after the first file is a file name";
    EXPECT_TRUE(registered("Test.B"));
}

TEST_F(OmxRegTest, TheLastFailureWins)
{
    // Codes 4 (no registration entry) and 5 (failing entry point) do not stop the run. The code of
    // the last failing file is returned.
    EXPECT_EQ(run({ q(noEntry), q(a) }), 4) << "a later success does not clear it";
    EXPECT_TRUE(registered("Test.A"));
    EXPECT_EQ(run({ q(failing), q(b) }), 5);
    EXPECT_EQ(run({ q(failing), q(noEntry) }), 4);
    EXPECT_EQ(run({ q(noEntry), q(failing) }), 5);
}

}  // namespace

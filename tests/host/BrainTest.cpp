/*
 * Tests Brain, which searches a folder tree for plug-in cell libraries, connects them, and
 * broadcasts impulses to them one after another, combining their answers into one result while the
 * trace argument collects each cell's visit. Each test gets a fresh temporary folder with a brain
 * rooted there. The folder also holds a shell-script register server that only appends its
 * arguments to OmxReg.log, and a cell log where the test cells record connects, disconnects and
 * impulses. Tests install cells, call searchCells, and then check order, combined results and the
 * logs.
 */
#include "Brain.h"
#include "Cell.h"
#include "ClassRegistry.h"
#include "Impulses.h"
#include "InstanceLock.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace omx;
using test::installTestCell;
using test::readText;

class BrainTest : public testing::Test {
protected:
    BrainTest()
    {
        // The cell log the tests read back through logFile to see connects, disconnects and
        // impulses in order.
        setenv("OMX_TEST_CELL_LOG", logFile().c_str(), 1);
        // A register server that only records how it was started.
        const auto registerServer = m_folder.path() / "OmxReg";
        // Appends the argument count and then each argument, one per line, to OmxReg.log beside
        // the script: one library path gives "1" and then the path.
        test::writeText(registerServer, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$0.log\"\n");
        // Makes the script executable for its owner, so the brain can start it as a program.
        std::filesystem::permissions(registerServer, std::filesystem::perms::owner_all);
    }

    Brain& brain() { return *m_brain; }
    const std::filesystem::path& folder() const { return m_folder.path(); }
    std::filesystem::path logFile() const { return m_folder.path() / "cells.log"; }
    void install(const std::string& fileName) { installTestCell(folder(), fileName); }
    void searchCells() { brain().search4Cells(m_folder.withSlash(), "*.so", true); }

    // Sends test impulse 100 with wParam "w" and an empty trace in lParam1.
    std::pair<int32_t, std::string> broadcast(int32_t uMsg = 100)
    {
        Variant trace = "";
        Variant unused = 0;
        // Cells append "Name:message:wParam " to the trace, so its text after the call lists every
        // cell reached, in order.
        const int32_t result = brain().sendImpulse(uMsg, "w", trace, unused);
        return { result, *trace.text() };
    }

private:
    test::TempFolder m_folder;
    // Declared after m_folder so the folder exists when the brain is made; the path given here is
    // what impulse 102 hands back.
    OwnedBrain m_brain = makeBrain(m_folder.path() / "Ombrix");
};

TEST_F(BrainTest, BroadcastStopsAtTheFirstSelfishAnswer)
{
    struct Case {
        std::vector<std::string> cells;
        int32_t result;
        std::string trace;
    };
    const Case cases[] = {
        { {}, RESULT_NOT_PROCESSED, "" },
        { { "Answer1a", "Answer1b" }, RESULT_PROCESSED, "Answer1a:100:w Answer1b:100:w " },
        { { "Answer2", "Answer3" }, RESULT_SELFISH_PROCESSED, "Answer2:100:w " },
        { { "Answer1", "Answer2", "Answer3" }, RESULT_SELFISH_PROCESSED, "Answer1:100:w Answer2:100:w " },
        { { "Answer3" }, RESULT_NOT_PROCESSED, "Answer3:100:w " },
        { { "Answer7" }, RESULT_NOT_PROCESSED, "Answer7:100:w " },
        { { "Answer0", "Answer1", "Answer3" }, RESULT_PROCESSED, "Answer0:100:w Answer1:100:w Answer3:100:w " },
        // A cell whose call fails counts as answering 0.
        { { "Answer2", "Throw" }, RESULT_SELFISH_PROCESSED, "Answer2:100:w " },
        { { "Answer1", "Throw" }, RESULT_PROCESSED, "Answer1:100:w Throw:100:w " },
    };
    // Each case gets its own folder and brain, so cells of one case never reach the next. Worked
    // case: Answer1, Answer2, Answer3 gives a trace ending at Answer2, because its selfish answer
    // ends the broadcast before Answer3 is called.
    for (const Case& c : cases) {
        test::TempFolder programFolder;
        for (const std::string& cell : c.cells)
            installTestCell(programFolder.path(), "Test." + cell + ".so");
        const OwnedBrain brain = makeBrain(programFolder.path() / "Ombrix");
        brain->search4Cells(programFolder.withSlash(), "*.so", true);
        ASSERT_EQ(brain->Capacity(), static_cast<int32_t>(c.cells.size()));
        Variant trace = "";
        Variant unused = 0;
        EXPECT_EQ(brain->sendImpulse(100, "w", trace, unused), c.result) << c.trace;
        EXPECT_EQ(trace, Variant(c.trace));
    }
}

TEST_F(BrainTest, AnswersReachTheSenderButMessageAndWParamAreCopies)
{
    Variant preset = true;
    Variant unused = 0;
    EXPECT_EQ(brain().sendImpulse(100, "w", preset, unused), RESULT_NOT_PROCESSED);
    EXPECT_EQ(preset, Variant(true)) << "no cell answered, so the preset stays";

    install("Test.Answer1.so");
    // Mutate is called before Other, yet Other still sees 100 and "w": what a cell does to message
    // and wParam stays with that cell, while the trace keeps growing.
    install("Test.Mutate.so");
    install("Test.Other.so");
    searchCells();
    EXPECT_EQ(broadcast(), std::make_pair(RESULT_PROCESSED, std::string("Answer1:100:w Mutate:100:w Other:100:w ")));
}

TEST_F(BrainTest, NestedBroadcastsKeepTheirOwnPlace)
{
    install("Test.Answer1.so");
    install("Test.Nest.so");
    install("Test.Other.so");
    searchCells();
    // Nest starts impulse 101 from inside its call: the inner broadcast visits all three cells
    // from the first, and only then does the outer one go on to Other with 100.
    const auto [result, trace] = broadcast();
    EXPECT_EQ(result, RESULT_PROCESSED);
    EXPECT_EQ(trace, "Answer1:100:w Nest:100:w Answer1:101:w Nest:101:w Other:101:w Other:100:w ");
}

TEST_F(BrainTest, FindsCellsInSubFoldersFirstAndInNameOrder)
{
    installTestCell(folder() / "b", "Test.InB.so");
    installTestCell(folder() / "a", "Test.InA.so");
    installTestCell(folder() / "a" / "deeper", "Test.Deeper.so");
    install("Test.Zulu.so");
    install("Test.alpha.so");
    // Not plug-ins: the wrong ending, or no second dot in the name.
    install("Test.Text.txt");
    install("Test.so");
    installTestCell(folder(), "x.y");
    // A link back to the top folder; each cell appears once in the expected list, so the search
    // must not go round through it.
    std::filesystem::create_directory_symlink(folder(), folder() / "loop");
    searchCells();

    std::vector<std::string> classes;
    for (int32_t i = 1; i <= brain().Capacity(); ++i)
        classes.push_back(brain().CellItem(i)->getClass());
    // Subfolders come before the files of the same folder, a before b, and Test.alpha before
    // Test.Zulu, so the order is not by byte value.
    EXPECT_EQ(classes, (std::vector<std::string> { "Test.Deeper", "Test.InA", "Test.InB", "Test.alpha", "Test.Zulu" }));
    // CellItem counts from 1; both 0 and Capacity + 1 give nullptr.
    EXPECT_EQ(brain().CellItem(0), nullptr);
    EXPECT_EQ(brain().CellItem(6), nullptr);
}

TEST_F(BrainTest, SecondFileWithTheSameProgIdIsConnectedAndDroppedAgain)
{
    const auto first = installTestCell(folder() / "sub", "Test.Dup.so");
    const auto second = installTestCell(folder(), "Test.Dup.so");
    searchCells();
    EXPECT_EQ(brain().Capacity(), 1);
    // The copy in sub is found first and kept; the top-level copy is connected, found to repeat
    // the ProgID and disconnected again.
    EXPECT_EQ(readText(logFile()),
        "Test.Dup connect " + first.string() + "\n" + "Test.Dup connect " + second.string() + "\n"
            + "Test.Dup disconnect " + second.string() + "\n");
}

TEST_F(BrainTest, CellThatRefusesTheConnectionIsDropped)
{
    install("Test.Refuse.so");
    install("Test.Other.so");
    searchCells();
    ASSERT_EQ(brain().Capacity(), 1);
    EXPECT_EQ(brain().CellItem(1)->getClass(), "Test.Other");
    EXPECT_EQ(broadcast().second, "Other:100:w ");
    // A path with no file behind it makes AddCell return false.
    EXPECT_FALSE(brain().AddCell((folder() / "Test.Missing.so").string(), true));
}

TEST_F(BrainTest, LibraryThatCannotRegisterItselfGoesToTheRegisterServer)
{
    const auto noEntry = installTestCell(folder(), "Test.NoReg.so", OMX_TEST_CELL_WITHOUT_REGISTRATION);
    const auto garbage = folder() / "Not.Library.so";
    test::writeText(garbage, "this is no library");
    searchCells();
    EXPECT_EQ(brain().Capacity(), 0) << "registration by the register server comes too late for this run";

    const auto registerLog = folder() / "OmxReg.log";
    // Not.Library sorts before Test.NoReg, so the garbage file is handed over first; each start
    // passes one argument.
    const std::string expected = "1\n" + garbage.string() + "\n1\n" + noEntry.string() + "\n";
    // The register server runs apart from the search, so its log is polled until it is long
    // enough.
    test::waitUntil([&] { return readText(registerLog).size() >= expected.size(); });
    EXPECT_EQ(readText(registerLog), expected) << "one argument each: the library's absolute path";
}

TEST_F(BrainTest, RefusesCellsBeyondTheBroadcastLimit)
{
    // One library serves every "Test." ProgID, so registered names and empty
    // plug-in files are enough to offer it more cells than a broadcast reaches.
    const auto library = installTestCell(folder() / "lib", "TestCell");
    // One more ProgID than kMaxCells, each registered for the same library and backed by an empty
    // plug-in file.
    for (int i = 0; i < Brain::kMaxCells + 1; ++i) {
        const std::string progId = "Test.Cell" + std::to_string(1000 + i);
        ASSERT_TRUE(registerClass(progId, library));
        test::writeText(folder() / (progId + ".so"), "");
    }
    unsetenv("OMX_TEST_CELL_LOG");
    brain().search4Cells(folder().string() + "/", "*.so", false);
    EXPECT_EQ(brain().Capacity(), Brain::kMaxCells);
}

TEST_F(BrainTest, HandlesErrorReportsHostPathAndShutdownItself)
{
    install("Test.Nest.so");
    install("Test.Report.so");
    searchCells();

    std::vector<std::string> reports;
    brain().setErrorReporter([&](int32_t number, const std::string& source, const std::string& description) {
        reports.push_back(std::to_string(number) + " " + source + ": " + description);
    });
    // The reporting cell's number, source and description reach the error reporter, while the
    // combined result comes out as processed.
    EXPECT_EQ(broadcast(103).first, RESULT_PROCESSED) << "the reporting cell answers RESULT_ERROR, Nest answers 1";
    EXPECT_EQ(reports, std::vector<std::string> { "42 Test.Report: something broke" });

    Variant path = "whatever it held";
    Variant unused = 0;
    // Impulse 102 overwrites lParam1 with the brain's host path, whatever it held before.
    brain().sendImpulse(102, 0, path, unused);
    EXPECT_EQ(path, Variant((folder() / "Ombrix").string()));

    ASSERT_TRUE(brain().IsFirstInstance());
    // While the brain holds the named instance lock, nobody else can take it.
    EXPECT_FALSE(InstanceLock("Ombrix_Mutex").acquire());
    bool shutDown = false;
    brain().setShutdownHandler([&] { shutDown = true; });
    // Removed first so the log afterwards holds only what the shutdown sent the cells.
    std::filesystem::remove(logFile());
    Variant one1 = 1;
    Variant one2 = 1;
    brain().ProcessImpulse(Variant::null(), IMPULSE_SHUTDOWN, 1, one1, one2);
    EXPECT_TRUE(shutDown);
    EXPECT_TRUE(InstanceLock("Ombrix_Mutex").acquire()) << "the lock goes with the shutdown";
    EXPECT_EQ(readText(logFile()), "Test.Nest impulse 7 Missing\nTest.Report impulse 7 Missing\n");

    // Disconnects the cells, which log it as they go.
    brain().releaseCells();
    EXPECT_EQ(brain().Capacity(), 0);
    EXPECT_NE(readText(logFile()).find("Test.Report disconnect"), std::string::npos);
}

TEST_F(BrainTest, CellsReachTheBrainLateBound)
{
    install("Test.Answer1.so");
    searchCells();
    const ObjectRef self = ObjectRef::share(&brain());
    Variant capacity;
    // The name is given as "capacity" while the C++ member is Capacity, and the call still
    // succeeds.
    ASSERT_EQ(callLateBound(self, "capacity", {}, capacity), CallStatus::Ok);
    EXPECT_EQ(capacity, Variant(1));

    Variant index = 1;
    Variant cell;
    ASSERT_EQ(callLateBound(self, "CellItem", { &index }, cell), CallStatus::Ok);
    Variant progId;
    ASSERT_EQ(callLateBound(cell.object(), "getClass", {}, progId), CallStatus::Ok);
    EXPECT_EQ(progId, Variant("Test.Answer1"));

    index = 2;
    ASSERT_EQ(callLateBound(self, "CellItem", { &index }, cell), CallStatus::Ok);
    // CellItem past Capacity gives an empty object reference rather than failing the call.
    EXPECT_FALSE(cell.object()) << "out of range gives Nothing";

    Variant client = Variant::null();
    Variant message = 100;
    Variant wParam = "w";
    Variant trace = "";
    Variant unused = 0;
    Variant result;
    ASSERT_EQ(
        callLateBound(self, "ProcessImpulse", { &client, &message, &wParam, &trace, &unused }, result), CallStatus::Ok);
    EXPECT_EQ(trace, Variant("Answer1:100:w "));
    EXPECT_TRUE(result.is(VariantType::Empty)) << "the sender never learns the combined result";
    EXPECT_EQ(callLateBound(self, "NoSuchMember", {}, result), CallStatus::UnknownMember);
}

}  // namespace

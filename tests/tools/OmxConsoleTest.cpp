/*
 * Runs the OmxConsole program over a folder of cells, feeding impulse lines on standard input.
 * Each impulse prints one line: "result lParam1 lParam2". An empty folder answers 0 0 0. The
 * second test installs test cells in the folder and in a subfolder, and reads the log file those
 * cells write to see which impulses they received.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace omx;
using test::installTestCell;

TEST(OmxConsole, AnEmptyFolderAnswersNothing)
{
    const test::TempFolder empty;
    const auto run = test::runProgram(
        "OmxConsole", { QString::fromStdString(empty.path().string()) }, "IMPULSE_QUERY_FAMILY Missing 0 0\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "0 0 0\n");
}

TEST(OmxConsole, DrivesTheCellsOfAFolder)
{
    const test::TempFolder folder;
    installTestCell(folder.path(), "Test.Answer1.so");
    installTestCell(folder.path(), "Test.Answer2.so");
    installTestCell(folder.path() / "sub", "Test.Report.so");
    installTestCell(folder.path() / "sub", "Test.Nest.so");
    const auto log = folder.path() / "cells.log";
    // Set before the console starts so the child process inherits it and the cells write their log
    // there.
    setenv("OMX_TEST_CELL_LOG", log.c_str(), 1);

    const std::string input = "# the selfish answer ends the broadcast\n"
                              "100 \"w\" \"\" 0\n"
                              "\n"
                              "wait 20\n"
                              "not an impulse\n"
                              "103 0 \"\" [0.5]\n"
                              "102 0 \"\" Null\n";
    const auto run = test::runProgram("OmxConsole", { QString::fromStdString(folder.path().string()) }, input);
    EXPECT_EQ(run.exitCode, 0);
    // The comment, blank and wait lines print nothing. The bad line prints an error and the run
    // goes on with exit code 0. The last answer carries the console program's own path.
    EXPECT_EQ(run.out,
        "2 \"Nest:100:w Nest:101:w Report:101:w Answer1:101:w Answer2:101:w "
        "Report:100:w Answer1:100:w Answer2:100:w \" 0\n"
        "error: unknown impulse: not\n"
        "2 \"Nest:103:0 Report:103:0 Answer1:103:0 Answer2:103:0 \" [0.5]\n"
        "2 \"" OMX_BIN_DIR "/OmxConsole\" Null\n");
    // Error reports from cells go to standard error, not to the answer lines.
    EXPECT_EQ(run.err, "error report: 42 Test.Report: something broke\n");
    const std::string cells = test::readText(log);
    EXPECT_NE(cells.find("Test.Answer1 impulse 7 Missing\n"), std::string::npos) << "the console shuts down at the end";
    EXPECT_NE(cells.find("Test.Report disconnect"), std::string::npos);
}

}  // namespace

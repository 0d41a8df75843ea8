/*
 * A gtest fixture that builds a Brain from the host program, lets it search the plug-in folder and
 * its subfolders for shared libraries, and keeps every error the brain reports as one "number
 * source: description" string. Tests pass single impulses through send, write their input files
 * into the fixture's temporary folder, and afterwards compare m_reports with what they expect.
 */
#pragma once

// The real tag cell, loaded by a Brain from the build's plug-in folder, and a
// folder for the files each test writes.
#include "Brain.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace omx::test {

struct Answer {
    int32_t result;
    Variant lParam1;
};

class TagsCellFixture : public testing::Test {
protected:
    TagsCellFixture()
    {
        m_brain->search4Cells(OMX_BIN_DIR "/Marlet/", "*.so", true);
        m_brain->setErrorReporter([this](int32_t number, const std::string& source, const std::string& description) {
            m_reports.push_back(std::to_string(number) + " " + source + ": " + description);
        });
    }

    // lParam1 defaults to "fallback", so a test can tell an answer the cell left alone from one it
    // wrote; lParam2 is a local the caller never sees.
    Answer send(int32_t uMsg, Variant wParam, Variant lParam1 = "fallback")
    {
        Variant lParam2 = 0;
        const int32_t result = m_brain->sendImpulse(uMsg, wParam, lParam1, lParam2);
        // Returns lParam1 as it stands after the impulse, which is the cell's answer if it wrote
        // one.
        return { result, lParam1 };
    }
    std::string write(const std::filesystem::path& path, const std::string& bytes)
    {
        writeText(path, bytes);
        return path.string();
    }
    std::filesystem::path file(const std::string& name) const { return m_folder.path() / name; }

    // Members are destroyed in reverse order, so the brain goes before the folder holding the
    // test's files is removed.
    TempFolder m_folder;
    OwnedBrain m_brain = makeBrain(OMX_BIN_DIR "/Ombrix");
    std::vector<std::string> m_reports;
};

}  // namespace omx::test

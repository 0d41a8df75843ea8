#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

// Test cells append what happens to them to the file named by
// OMX_TEST_CELL_LOG, one line each, so tests can follow them from outside.
inline void logCellEvent(const std::string& line)
{
    if (const char* file = std::getenv("OMX_TEST_CELL_LOG"))
        std::ofstream(file, std::ios::app) << line << std::endl;
}

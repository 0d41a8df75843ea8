#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace omx {

// The process's table of named 16-bit ids. Ids run from 0xC000 to 0xFFFF,
// so that they never meet the small numbers the rest of the player uses;
// adding a name that is already there returns its id again and counts the
// use, and each use is deleted on its own.
class AtomTable {
public:
    // Empty when the name is empty or longer than 255 characters, or when
    // all 16384 ids are taken.
    static std::optional<std::uint16_t> AddAtom(const QString& name);
    static void DeleteAtom(std::uint16_t atom);
};

}  // namespace omx

#pragma once

#include <string_view>

namespace omx {

// Member names, ProgIDs and impulse names compare without regard to ASCII case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace omx

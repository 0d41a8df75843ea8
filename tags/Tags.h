#pragma once

#include "CellObject.h"

#include <cstdint>
#include <string>

namespace omx {

struct FileError;

// The tag cell: answers the display title and the information text of a
// file from its ID3v1 tag. Errors go to the Error Center through the Brain.
class Tags final : public CellObject {
public:
    static constexpr const char* kProgramName = "Cell.Marlet";

protected:
    int32_t handleImpulse(int32_t uMsg, Variant& wParam, Variant& lParam1, Variant& lParam2) override;

private:
    // Sends IMPULSE_ERROR_REPORT to the Brain; answers RESULT_ERROR.
    int32_t reportError(const std::string& path, const FileError& error);
};

}  // namespace omx

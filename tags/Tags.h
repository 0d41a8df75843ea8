#pragma once

#include "Object.h"

#include <cstdint>
#include <string>

namespace omx {

struct FileError;

// The tag cell: answers the display title and the information text of a
// file from its ID3v1 tag. Errors go to the Error Center through the Brain.
class Tags final : public Object {
public:
    static constexpr const char* kProgramName = "Cell.Marlet";

protected:
    CallStatus call(std::string_view member, Args args, Variant& result) override;

private:
    CallStatus Connect(Args args, Variant& result);
    CallStatus Disconnect(Args args, Variant& result);
    CallStatus ProcessImpulse(Args args, Variant& result);

    int32_t handle(int32_t uMsg, const Variant& wParam, Variant& lParam1);
    // Sends IMPULSE_ERROR_REPORT to the Brain; answers RESULT_ERROR.
    int32_t reportError(const FileError& error);

    ObjectRef m_server;
};

}  // namespace omx

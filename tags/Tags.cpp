#include "Tags.h"

#include "Impulses.h"
#include "mFileInfo.h"

#include <cerrno>
#include <cstring>

namespace omx {

CallStatus Tags::call(std::string_view member, Args args, Variant& result)
{
    static constexpr Member<Tags> kMembers[] = {
        {"Connect", 1, &Tags::Connect},
        {"Disconnect", 0, &Tags::Disconnect},
        {"ProcessImpulse", 4, &Tags::ProcessImpulse},
    };
    return callMember(*this, kMembers, member, args, result);
}

CallStatus Tags::Connect(Args args, Variant& result)
{
    m_server = args[0]->object();
    result = true;
    return CallStatus::Ok;
}

CallStatus Tags::Disconnect(Args, Variant& result)
{
    result = true;
    return CallStatus::Ok;
}

CallStatus Tags::ProcessImpulse(Args args, Variant& result)
{
    const auto uMsg = args[0]->toInt32();
    if (!uMsg)
        return CallStatus::TypeMismatch;
    result = handle(*uMsg, *args[1], *args[2]);
    return CallStatus::Ok;
}

int32_t Tags::handle(int32_t uMsg, const Variant& wParam, Variant& lParam1)
{
    switch (uMsg) {
    case IMPULSE_QUERY_FAMILY:
        lParam1 = FAMILY_TAGS;
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_QUERY_CELL:
        lParam1 = ObjectRef::share(this);
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_TAGS_FAMILY:
        if (wParam.toInt32Or(0) == SUB_QUERY_CELL)
            lParam1 = ObjectRef::share(this);
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_GET_TITLE:
    case IMPULSE_GET_INFO_TEXT: {
        // A path that is no text at all (Null, an object) is the sender's
        // error, reported like a file that cannot be read.
        const auto path = wParam.toText();
        if (!path)
            return reportError({EINVAL, std::strerror(EINVAL)});
        if (uMsg == IMPULSE_GET_TITLE) {
            lParam1 = DisplayTitle(*path);
            return RESULT_SELFISH_PROCESSED;
        }
        auto text = InfoText(*path);
        if (const auto* error = std::get_if<FileError>(&text))
            return reportError(*error);
        lParam1 = std::move(std::get<std::string>(text));
        return RESULT_SELFISH_PROCESSED;
    }
    default:
        return RESULT_NOT_PROCESSED;
    }
}

int32_t Tags::reportError(const FileError& error)
{
    if (m_server) {
        Variant self = ObjectRef::share(this);
        Variant message = IMPULSE_ERROR_REPORT;
        Variant number = error.number;
        Variant source = kProgramName;
        Variant description = error.description;
        Variant ignored;
        callLateBound(m_server, "ProcessImpulse", {&self, &message, &number, &source, &description}, ignored);
    }
    return RESULT_ERROR;
}

}  // namespace omx

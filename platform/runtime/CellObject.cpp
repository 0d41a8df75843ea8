/*
 * Gives each cell the three members the Brain calls by name and the way back to the Brain. Connect
 * keeps the Brain before asking acceptConnect, ProcessImpulse hands the impulse to handleImpulse,
 * and sendToBrain calls the Brain's ProcessImpulse with this cell as the first argument.
 */
#include "CellObject.h"

#include "Impulses.h"

namespace omx {

CallStatus CellObject::call(std::string_view member, Args args, Variant& result)
{
    static constexpr Member<CellObject> kMembers[] = {
        { "Connect", 1, &CellObject::Connect },
        { "Disconnect", 0, &CellObject::Disconnect },
        { "ProcessImpulse", 4, &CellObject::ProcessImpulse },
    };
    const CallStatus status = callMember(*this, kMembers, member, args, result);
    // Only a name missing from the table reaches callExtra; a known name called with the wrong
    // argument count does not.
    return status == CallStatus::UnknownMember ? callExtra(member, args, result) : status;
}

CallStatus CellObject::callExtra(std::string_view, Args, Variant&)
{
    return CallStatus::UnknownMember;
}

CallStatus CellObject::Connect(Args args, Variant& result)
{
    m_server = args[0]->object();
    result = acceptConnect();
    return CallStatus::Ok;
}

CallStatus CellObject::Disconnect(Args, Variant& result)
{
    onDisconnect();
    result = true;
    return CallStatus::Ok;
}

CallStatus CellObject::ProcessImpulse(Args args, Variant& result)
{
    // The message number must convert to a 32-bit integer; the other three arguments pass through
    // as given.
    const auto uMsg = args[0]->toInt32();
    if (!uMsg)
        return CallStatus::TypeMismatch;
    result = handleImpulse(*uMsg, *args[1], *args[2], *args[3]);
    return CallStatus::Ok;
}

void CellObject::sendToBrain(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2)
{
    if (!m_server)
        return;
    // The cell passes itself with its own reference, plus copies of the message and wParam, so the
    // Brain can change only lParam1 and lParam2; the Brain's result is dropped.
    Variant self = ObjectRef::share(this);
    Variant message = uMsg;
    Variant parameter = wParam;
    Variant ignored;
    callLateBound(m_server, "ProcessImpulse", { &self, &message, &parameter, &lParam1, &lParam2 }, ignored);
}

void CellObject::reportToBrain(int32_t number, const std::string& source, const std::string& description)
{
    Variant sourceText = source;
    Variant descriptionText = description;
    sendToBrain(IMPULSE_ERROR_REPORT, number, sourceText, descriptionText);
}

}  // namespace omx

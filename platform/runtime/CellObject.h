#pragma once

#include "Object.h"

#include <cstdint>

namespace omx {

// What every cell class shares: the members the Brain calls (Connect,
// Disconnect, ProcessImpulse), the Brain it was connected to, and the way
// back to it. A cell fills in handleImpulse and, where it has them, the
// other hooks.
class CellObject : public Object {
protected:
    // One impulse. wParam is this call's own copy; lParam1 and lParam2 are
    // the sender's variables, so what a handler writes there is the answer.
    virtual int32_t handleImpulse(int32_t uMsg, Variant& wParam, Variant& lParam1, Variant& lParam2) = 0;
    // Whether the cell takes the connection; the Brain is already kept.
    virtual bool acceptConnect() { return true; }
    virtual void onDisconnect() { }
    // Members beyond the three every cell has.
    virtual CallStatus callExtra(std::string_view member, Args args, Variant& result);

    // Hands an impulse to the Brain in this cell's name; the Brain answers
    // through lParam1 and lParam2. Does nothing without a Brain.
    void sendToBrain(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2);
    // Reports an error to the user through the Brain's Error Center.
    void reportToBrain(int32_t number, const std::string& source, const std::string& description);
    const ObjectRef& server() const { return m_server; }

private:
    CallStatus call(std::string_view member, Args args, Variant& result) final;
    CallStatus Connect(Args args, Variant& result);
    CallStatus Disconnect(Args args, Variant& result);
    CallStatus ProcessImpulse(Args args, Variant& result);

    ObjectRef m_server;
};

}  // namespace omx

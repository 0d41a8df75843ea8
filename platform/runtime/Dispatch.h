#pragma once

#include <span>
#include <string_view>

namespace omx {

class Variant;

enum class CallStatus {
    Ok,
    UnknownMember,  // the object has no member of that name
    BadArgumentCount,  // the member takes another number of arguments
    TypeMismatch,  // an argument cannot be converted to what the member needs
    Failed,  // the member ran into an error
};

// Arguments of a late-bound call, in declaration order. Every argument is a
// pointer to a variable: a member that takes an argument by reference writes
// through it, a member that takes it by value only reads it. A caller that
// passes by value hands over a copy of its own.
using Args = std::span<Variant* const>;

// A late-bound object: members are called by name, without regard to case.
// No exception ever leaves invoke(); failures come back as a CallStatus.
class Dispatch {
public:
    virtual void addRef() noexcept = 0;
    virtual void release() noexcept = 0;
    virtual CallStatus invoke(std::string_view member, Args args, Variant& result) noexcept = 0;

protected:
    ~Dispatch() = default;
};

}  // namespace omx

#pragma once

#include "AsciiCase.h"
#include "Dispatch.h"
#include "ObjectRef.h"
#include "Variant.h"

#include <atomic>
#include <cstddef>
#include <initializer_list>

namespace omx {

// Base of every late-bound class: reference counting, and the boundary that
// keeps exceptions from crossing between the host and a plug-in.
class Object : public Dispatch {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void addRef() noexcept final;
    void release() noexcept final;
    CallStatus invoke(std::string_view member, Args args, Variant& result) noexcept final;

protected:
    Object() = default;
    virtual ~Object() = default;
    // Runs a member by name; result starts out Empty.
    virtual CallStatus call(std::string_view member, Args args, Variant& result) = 0;

private:
    std::atomic<int> m_references { 1 };
};

// One entry of a class's member table: its name, how many arguments it takes,
// and the function that runs it.
template <class T> struct Member {
    std::string_view name;
    std::size_t arity;
    CallStatus (T::*run)(Args args, Variant& result);
};

template <class T, std::size_t N>
CallStatus callMember(T& self, const Member<T> (&table)[N], std::string_view name, Args args, Variant& result)
{
    for (const Member<T>& member : table) {
        if (!equalsIgnoringCase(member.name, name))
            continue;
        if (args.size() != member.arity)
            return CallStatus::BadArgumentCount;
        return (self.*member.run)(args, result);
    }
    return CallStatus::UnknownMember;
}

// Calls a member of a late-bound object. Pass the address of a variable to
// pass it by reference, or of a copy to pass it by value.
CallStatus callLateBound(
    const ObjectRef& object, std::string_view member, std::initializer_list<Variant*> args, Variant& result);

// Creates an object of a class of this library, carrying its first reference.
template <class T, class... Params> ObjectRef makeObject(Params&&... params)
{
    return ObjectRef::adopt(new T(std::forward<Params>(params)...));
}

}  // namespace omx

#include "Object.h"

#include "RuntimeLog.h"

#include <exception>

namespace omx {

void Object::addRef() noexcept
{
    m_references.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() noexcept
{
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

CallStatus Object::invoke(std::string_view member, Args args, Variant& result) noexcept
{
    // Keeps the object alive while its member runs, even if the member drops
    // the last reference someone else held.
    const ObjectRef self = ObjectRef::share(this);
    try {
        result = Variant();
        return call(member, args, result);
    } catch (const std::exception& error) {
        // The one place where the host and a plug-in meet: whatever a member
        // throws becomes a failed call for the caller.
        qCWarning(lcRuntime, "%.*s failed: %s", static_cast<int>(member.size()), member.data(), error.what());
        return CallStatus::Failed;
    } catch (...) {
        qCWarning(lcRuntime, "%.*s failed with an unknown exception", static_cast<int>(member.size()), member.data());
        return CallStatus::Failed;
    }
}

CallStatus callLateBound(
    const ObjectRef& object, std::string_view member, std::initializer_list<Variant*> args, Variant& result)
{
    if (!object)
        return CallStatus::Failed;
    return object->invoke(member, Args(args.begin(), args.size()), result);
}

}  // namespace omx

/*
 * Counter is an Object whose call() looks a member name up in a static Member table through
 * callMember; calling a member with the wrong number of arguments fails before the member runs.
 * callLateBound calls an ObjectRef by name and reports unknown members, wrong counts, type
 * mismatches, thrown exceptions and null objects as CallStatus values. ObjectRef and Variant share
 * ownership: the protected destructor runs, and sets the flag given to the constructor, once the
 * last reference through either is gone.
 */
#include "Object.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace omx;

class Counter final : public Object {
public:
    explicit Counter(bool* destroyed)
        : m_destroyed(destroyed)
    {
    }

protected:
    ~Counter() override { *m_destroyed = true; }
    CallStatus call(std::string_view member, Args args, Variant& result) override
    {
        // Each entry gives the name, the number of arguments the member takes and the member
        // itself. Calling Increment with no arguments returns BadArgumentCount without reaching
        // increment.
        static constexpr Member<Counter> kMembers[] = {
            { "Increment", 1, &Counter::increment },
            { "Fail", 0, &Counter::fail },
        };
        return callMember(*this, kMembers, member, args, result);
    }

private:
    // Adds one to its by-reference argument and answers the new value.
    CallStatus increment(Args args, Variant& result)
    {
        // toInt32 gives nothing for a value such as the text "x", and that becomes TypeMismatch.
        const auto value = args[0]->toInt32();
        if (!value)
            return CallStatus::TypeMismatch;
        *args[0] = *value + 1;
        // With 41 passed in, both the argument and the result become 42.
        result = *value + 1;
        return CallStatus::Ok;
    }
    // Always throws; callLateBound reports the exception as Failed.
    CallStatus fail(Args, Variant&) { throw std::runtime_error("broken"); }

    // Points at the test's flag, which must outlive the object.
    bool* m_destroyed;
};

TEST(LateBoundObject, CallsMembersByNameWithoutRegardToCase)
{
    bool destroyed = false;
    const ObjectRef counter = makeObject<Counter>(&destroyed);
    Variant value = 41;
    Variant result;
    EXPECT_EQ(callLateBound(counter, "increment", { &value }, result), CallStatus::Ok);
    EXPECT_EQ(value, Variant(42)) << "a by-reference argument is written back";
    EXPECT_EQ(result, Variant(42));

    // The pointer goes to the copy, so only the copy becomes 43.
    Variant copy = value;
    EXPECT_EQ(callLateBound(counter, "INCREMENT", { &copy }, result), CallStatus::Ok);
    EXPECT_EQ(value, Variant(42)) << "a caller that passes a copy keeps its value";
}

TEST(LateBoundObject, FailsCleanlyOnBadCalls)
{
    bool destroyed = false;
    const ObjectRef counter = makeObject<Counter>(&destroyed);
    Variant text = "x";
    Variant result = "untouched";
    EXPECT_EQ(callLateBound(counter, "NoSuchMember", {}, result), CallStatus::UnknownMember);
    EXPECT_EQ(callLateBound(counter, "Increment", {}, result), CallStatus::BadArgumentCount);
    EXPECT_EQ(callLateBound(counter, "Increment", { &text }, result), CallStatus::TypeMismatch);
    EXPECT_EQ(callLateBound(counter, "Fail", {}, result), CallStatus::Failed) << "no exception leaves the object";
    // A null ObjectRef makes the call fail.
    EXPECT_EQ(callLateBound(ObjectRef(), "Increment", { &text }, result), CallStatus::Failed);
}

TEST(LateBoundObject, LivesWhileReferencedAnywhere)
{
    bool destroyed = false;
    ObjectRef first = makeObject<Counter>(&destroyed);
    // Storing the ObjectRef in a Variant adds a reference, so clearing first does not end the
    // object.
    Variant held = first;
    first = ObjectRef();
    EXPECT_FALSE(destroyed) << "the variant still holds a reference";
    held = Variant();
    EXPECT_TRUE(destroyed);
}

}  // namespace

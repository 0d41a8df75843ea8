#pragma once

#include "Dispatch.h"

#include <utility>

namespace omx {

// Counted reference to a late-bound object: copying adds a reference,
// destruction releases it. Each side releases only the references it took.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) { }
    // Takes a pointer that already carries one reference, such as a new object.
    static ObjectRef adopt(Dispatch* object) { return ObjectRef(object, false); }
    // Takes a pointer that someone else owns and adds a reference of our own.
    static ObjectRef share(Dispatch* object) { return ObjectRef(object, true); }

    ObjectRef(const ObjectRef& other)
        : ObjectRef(other.m_object, true)
    {
    }
    ObjectRef(ObjectRef&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    {
    }
    ObjectRef& operator=(ObjectRef other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~ObjectRef()
    {
        if (m_object != nullptr)
            m_object->release();
    }

    Dispatch* get() const { return m_object; }
    Dispatch* operator->() const { return m_object; }
    Dispatch& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const ObjectRef& other) const { return m_object == other.m_object; }

private:
    ObjectRef(Dispatch* object, bool addRef)
        : m_object(object)
    {
        if (m_object != nullptr && addRef)
            m_object->addRef();
    }
    Dispatch* m_object = nullptr;
};

}  // namespace omx

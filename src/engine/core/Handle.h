#pragma once
// A checked reference to a GameObject, a Component (or any class derived
// from one) or a Transform: the slot and generation of HandleTable, read back
// through one question, Get(), which is null once the target is gone:
// destroyed, its scene unloaded, or handed out again by a pool. A Transform
// lives as long as its object, so its handle is the object's. Keep a Handle
// wherever a component remembers another object from one frame to the next.
#include <cstddef>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/HandleTable.h"

namespace engine
{

template <typename T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? IdOf(*object) : HandleId{}) {}
    Handle(T& object) : id_(IdOf(object)) {}

    // The target while it is there, else null.
    T* Get() const
    {
        void* found = HandleTable::Lookup(id_);
        if (!found)
            return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(found));
        else if constexpr (std::is_same_v<Transform, std::remove_cv_t<T>>)
            return &static_cast<GameObject*>(found)->transform();
        else
            return static_cast<T*>(static_cast<GameObject*>(found));
    }
    // Reads like the pointer it replaces where that is safe: `if (h)`, `!h`,
    // `h->Method()`. The raw pointer, for the current call only, is asked for
    // by name (`h.Get()`), so that no member takes it again by accident.
    explicit operator bool() const { return Get() != nullptr; }
    explicit operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // Compares the targets, as the pointers would: a handle gone stale
    // equals null.
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

    HandleId id() const { return id_; }

private:
    static HandleId IdOf(T& object)
    {
        static_assert(std::is_base_of_v<Component, T> ||
                          std::is_same_v<GameObject, std::remove_cv_t<T>> ||
                          std::is_same_v<Transform, std::remove_cv_t<T>>,
                      "Handle refers to a GameObject, a Component or a Transform");
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const Component&>(object).handleId();
        else if constexpr (std::is_same_v<Transform, std::remove_cv_t<T>>)
            return object.gameObject().handleId();
        else
            return object.handleId();
    }

    HandleId id_{};
};

}  // namespace engine

#pragma once
// The engine's table of live objects and components. Each one takes a slot
// when it is made and gives it back when it is freed; giving back moves the
// slot's generation on, so an id taken earlier no longer matches even when a
// new object reuses the slot. Handle<T> (Handle.h) is the typed front.
#include <cstdint>

namespace engine
{

struct HandleId
{
    std::uint32_t index = 0;  // 0 is never a live slot: the null id
    std::uint32_t generation = 0;

    bool operator==(const HandleId& other) const
    {
        return index == other.index && generation == other.generation;
    }
};

class HandleTable
{
public:
    static HandleId Register(void* object);
    static void Release(HandleId id);
    // The object the id was issued for, or null once it is gone.
    static void* Lookup(HandleId id);
    // Same slot, next generation: earlier ids read null from now on. A pool
    // calls this (through GameObject::Renew) when it hands an object out again.
    static HandleId Renew(HandleId id);
    // Slots in use: for tests and the memory bench.
    static std::uint32_t liveCount();
};

}  // namespace engine

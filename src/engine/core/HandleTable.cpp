/*
 * Hands out slots from one table and checks ids against them. Register reuses a freed slot before
 * it grows the vector, Release and Renew raise the generation, and Lookup returns the object only
 * while index and generation both match.
 */
#include "engine/core/HandleTable.h"

#include <vector>

namespace engine
{
namespace
{
struct Slot
{
    void* object = nullptr;
    std::uint32_t generation = 0;
};

struct Table
{
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null id
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
};

// Never destroyed: objects owned by other statics may be freed after this
// file's statics would have been.
Table& TheTable()
{
    static Table* table = new Table();
    return *table;
}
}  // namespace

HandleId HandleTable::Register(void* object)
{
    Table& t = TheTable();
    std::uint32_t index = 0;
    if (!t.free.empty())
    {
        index = t.free.back();
        t.free.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    Slot& slot = t.slots[index];
    slot.object = object;
    // The first object gets {1, 1}; its release leaves generation 2, and the next object in that
    // slot gets {1, 3}, so the old id reads null.
    ++slot.generation;
    ++t.live;
    return {index, slot.generation};
}

void HandleTable::Release(HandleId id)
{
    Table& t = TheTable();
    // A repeated release stops here; otherwise the index would enter the free list twice and two
    // objects would share a slot.
    if (Lookup(id) == nullptr)
        return;
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    ++slot.generation;
    t.free.push_back(id.index);
    --t.live;
}

void* HandleTable::Lookup(HandleId id)
{
    const Table& t = TheTable();
    if (id.index == 0 || id.index >= t.slots.size())
        return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

HandleId HandleTable::Renew(HandleId id)
{
    Table& t = TheTable();
    // A dead or null id comes back unchanged and still reads null.
    if (Lookup(id) == nullptr)
        return id;
    Slot& slot = t.slots[id.index];
    ++slot.generation;
    return {id.index, slot.generation};
}

std::uint32_t HandleTable::liveCount()
{
    return TheTable().live;
}

}  // namespace engine

/*
 * Replaces SQLite's allocator with a pool of power-of-two free lists, each block preceded by a
 * header that tells its size class. The Sqlite* functions only adapt SQLite's callback table to
 * the static methods, which Install registers. Allocate pops a block from its class's list or
 * takes a new one from the heap; Free pushes it back, and Reallocate is built on both. The lists
 * and the heap counter are shared between threads and guarded by gMutex.
 */
#include "engine/prefs/SqliteMemory.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"

namespace engine
{
namespace
{
// Powers of two from 16 bytes to 256 KiB; larger requests (none in a save)
// go to the heap each time. The header keeps the class and the 8-byte
// alignment SQLite expects of its blocks.
constexpr int kSmallestShift = 4;
// Fifteen classes give shifts 4 to 18, so the last one holds 1 << 18 = 262144 bytes.
constexpr int kClasses = 15;
constexpr int kHeapClass = -1;

// Padded to 16 bytes, so the block that follows it keeps the header's own alignment.
struct alignas(16) Header
{
    int sizeClass;
    int bytes;  // usable bytes of the block
};

// Lies over the first bytes of a freed block, so a list needs no memory of its own. The header in
// front stays intact, and a reused block still knows its class and size.
struct FreeBlock
{
    FreeBlock* next;
};

std::mutex gMutex;
FreeBlock* gFree[kClasses] = {};
long gHeapRequests = 0;
bool gInstalled = false;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPool = false;
#else
constexpr bool kPool = true;
#endif

// The smallest class that holds the request: 100 bytes pass 16, 32 and 64 and stop at c = 3, which
// is 128 bytes.
int ClassOf(int bytes)
{
    int c = 0;
    while (c < kClasses && (1 << (c + kSmallestShift)) < bytes) ++c;
    return c < kClasses ? c : kHeapClass;
}

Header* HeaderOf(void* block)
{
    return static_cast<Header*>(block) - 1;
}

void* SqliteMalloc(int n)
{
    return SqliteMemory::Allocate(n);
}
void SqliteFree(void* p)
{
    SqliteMemory::Free(p);
}
void* SqliteRealloc(void* p, int n)
{
    return SqliteMemory::Reallocate(p, n);
}
int SqliteSize(void* p)
{
    return SqliteMemory::Size(p);
}
int SqliteRoundup(int n)
{
    return SqliteMemory::Roundup(n);
}
int SqliteInit(void*)
{
    return SQLITE_OK;
}
// The lists stay filled, ready if SQLite is initialised again.
void SqliteShutdown(void*) {}
}  // namespace

bool SqliteMemory::Install()
{
    if (gInstalled || !kPool)
        return gInstalled;
    static const sqlite3_mem_methods methods = {SqliteMalloc,   SqliteFree,    SqliteRealloc,
                                                SqliteSize,     SqliteRoundup, SqliteInit,
                                                SqliteShutdown, nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK)
    {
        Log::Warning("SQLite memory: SQLite had started already; it keeps its own allocator");
        return false;
    }
    gInstalled = true;
    return true;
}

bool SqliteMemory::Installed()
{
    return gInstalled;
}

long SqliteMemory::HeapRequests()
{
    std::lock_guard<std::mutex> lock(gMutex);
    return gHeapRequests;
}

int SqliteMemory::Roundup(int bytes)
{
    const int c = ClassOf(bytes);
    return c == kHeapClass ? (bytes + 7) & ~7 : 1 << (c + kSmallestShift);
}

// Null for zero or negative sizes and when the heap is exhausted. A reused block holds old data.
void* SqliteMemory::Allocate(int bytes)
{
    if (bytes <= 0)
        return nullptr;
    const int c = ClassOf(bytes);
    std::lock_guard<std::mutex> lock(gMutex);
    if (c != kHeapClass && gFree[c])
    {
        FreeBlock* f = gFree[c];
        gFree[c] = f->next;
        return f;
    }
    const int usable = Roundup(bytes);
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + static_cast<std::size_t>(usable)));
    if (!h)
        return nullptr;
    ++gHeapRequests;
    h->sizeClass = c;
    h->bytes = usable;
    return h + 1;
}

void SqliteMemory::Free(void* block)
{
    if (!block)
        return;
    Header* h = HeaderOf(block);
    if (h->sizeClass == kHeapClass)
    {
        std::free(h);
        return;
    }
    std::lock_guard<std::mutex> lock(gMutex);
    auto* f = static_cast<FreeBlock*>(block);
    f->next = gFree[h->sizeClass];
    gFree[h->sizeClass] = f;
}

// Must not hold gMutex itself: Allocate and Free each lock it, and it is not recursive. A smaller
// size returns the same block, so shrinking moves nothing.
void* SqliteMemory::Reallocate(void* block, int bytes)
{
    if (!block)
        return Allocate(bytes);
    const int have = Size(block);
    if (bytes <= have)
        return block;
    void* moved = Allocate(bytes);
    if (!moved)
        return nullptr;  // SQLite keeps the old block
    std::memcpy(moved, block, static_cast<std::size_t>(have < bytes ? have : bytes));
    Free(block);
    return moved;
}

int SqliteMemory::Size(void* block)
{
    return block ? HeaderOf(block)->bytes : 0;
}

}  // namespace engine

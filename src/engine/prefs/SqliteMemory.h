#pragma once
// SQLite's memory, kept: blocks freed by SQLite go to free lists by size
// class and serve its next requests, so a save made during play (the
// achievement queue is written at every landing) asks the heap for nothing
// once the first saves have run. Blocks are never handed back to the heap;
// the lists hold at most what SQLite needed at its peak (a few hundred KiB).
// Sanitizer builds leave SQLite on the heap, so that misuse shows.
#include <cstddef>

namespace engine
{

class SqliteMemory
{
public:
    // Gives SQLite these allocators. Only possible before SQLite starts: call
    // it before the process's first connection. False when SQLite kept its own.
    static bool Install();
    static bool Installed();
    // Blocks taken from the heap so far: the lists' growth.
    static long HeapRequests();

    // The allocator itself, as SQLite calls it (also for tests).
    static void* Allocate(int bytes);
    static void Free(void* block);
    static void* Reallocate(void* block, int bytes);
    static int Size(void* block);
    static int Roundup(int bytes);
};

}  // namespace engine

#pragma once
// Counts every global allocation of the program that includes it: the global
// operator new and delete are replaced by thin wrappers around malloc and
// free. Include it from exactly one source file of a program (each bench/*.cpp
// is a program of its own).
//
//   AllocationCounter::Begin();
//   ... steady frames ...
//   std::uint64_t n = AllocationCounter::End();
#include <cstdint>
#include <cstdlib>
#include <new>

// GCC cannot see that these free() calls pair with the malloc() below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace AllocationCounter
{
inline bool counting = false;
inline std::uint64_t count = 0;
inline std::uint64_t bytes = 0;

inline void Begin()
{
    count = 0;
    bytes = 0;
    counting = true;
}
// Allocations since Begin().
inline std::uint64_t End()
{
    counting = false;
    return count;
}
inline void* Allocate(std::size_t size, std::size_t alignment)
{
    if (counting)
    {
        ++count;
        bytes += size;
    }
    if (size == 0)
        size = 1;
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    void* p = nullptr;
    return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}
}  // namespace AllocationCounter

void* operator new(std::size_t size)
{
    if (void* p = AllocationCounter::Allocate(size, 0))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocationCounter::Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocationCounter::Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a)
{
    if (void* p = AllocationCounter::Allocate(size, static_cast<std::size_t>(a)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) { return operator new(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#pragma once
// Replaces the global allocation functions of one program (a test or a
// benchmark) so that it can count the heap allocations of a stretch of code:
//
//     const long before = testsupport::allocations;
//     ... code under test ...
//     EXPECT_EQ(testsupport::allocations - before, 0);
//
// Include it in exactly one .cpp of the program. Every form of new and
// delete (plain, array, nothrow, aligned) goes through malloc and free, so
// sanitizers never see one allocator's memory freed by the other.
#include <cstddef>
#include <cstdlib>
#include <new>

// GCC cannot see that new and delete are replaced together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace testsupport
{
inline long allocations = 0;
inline long long allocatedBytes = 0;
// Told of every allocation when set: for tools that look for where they come
// from (it must not allocate itself).
inline void (*onAllocation)(std::size_t size) = nullptr;

inline void* CountedAllocate(std::size_t size, std::size_t alignment) noexcept
{
    ++allocations;
    allocatedBytes += static_cast<long long>(size);
    if (onAllocation)
        onAllocation(size);
    if (size == 0)
        size = 1;
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    void* p = nullptr;
    return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}
}  // namespace testsupport

// Out of line: inlined into a library's own new/delete pair, GCC takes the
// malloc/free inside for a mismatch.
__attribute__((noinline)) void* operator new(std::size_t n)
{
    if (void* p = testsupport::CountedAllocate(n, 0))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return testsupport::CountedAllocate(n, 0);
}
__attribute__((noinline)) void* operator new(std::size_t n, std::align_val_t a)
{
    if (void* p = testsupport::CountedAllocate(n, static_cast<std::size_t>(a)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
    return operator new(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept
{
    return operator new(n, t);
}
void* operator new[](std::size_t n, std::align_val_t a)
{
    return operator new(n, a);
}
__attribute__((noinline)) void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

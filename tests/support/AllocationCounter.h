#pragma once
// Replaces the global allocation functions of one test program so that a
// test can count the heap allocations of a stretch of code:
//
//     const long before = testsupport::allocations;
//     ... code under test ...
//     EXPECT_EQ(testsupport::allocations - before, 0);
//
// Include it in exactly one .cpp of the program. Every form of new and
// delete goes through malloc and free, so sanitizers never see one
// allocator's memory freed by the other.
#include <cstdlib>
#include <new>

// GCC cannot see that new and delete are replaced together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace testsupport
{
inline long allocations = 0;
}  // namespace testsupport

// Out of line: inlined into a library's own new/delete pair, GCC takes the
// malloc/free inside for a mismatch.
__attribute__((noinline)) void* operator new(std::size_t n)
{
    ++testsupport::allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    ++testsupport::allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

// SQLite's kept memory: blocks of every size hold what is written in them,
// freed blocks serve the next requests, and saves made after the first ones
// take nothing more from the heap.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "engine/prefs/SqliteMemory.h"

using engine::SqliteMemory;

TEST(SqliteMemoryTest, BlocksOfEverySizeKeepTheirBytesThroughReallocation)
{
    struct Case
    {
        int first;
        int second;
    };
    // Within a class, across classes, shrinking, and past the largest class.
    const Case cases[] = {{1, 16},          {16, 17},         {100, 5000},
                          {4096, 4097},     {5000, 100},      {87000, 90},
                          {200000, 300000}, {300000, 700000}, {700000, 10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.first) + " -> " + std::to_string(c.second));
        auto* block = static_cast<unsigned char*>(SqliteMemory::Allocate(c.first));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
        EXPECT_GE(SqliteMemory::Size(block), c.first);
        EXPECT_EQ(SqliteMemory::Size(block), SqliteMemory::Roundup(c.first));
        for (int i = 0; i < c.first; ++i) block[i] = static_cast<unsigned char>(i * 7 + 3);
        auto* moved = static_cast<unsigned char*>(SqliteMemory::Reallocate(block, c.second));
        ASSERT_NE(moved, nullptr);
        EXPECT_GE(SqliteMemory::Size(moved), c.second);
        const int kept = c.first < c.second ? c.first : c.second;
        int wrong = 0;
        for (int i = 0; i < kept; ++i) wrong += moved[i] != static_cast<unsigned char>(i * 7 + 3);
        EXPECT_EQ(wrong, 0);
        std::memset(moved, 0xAB, static_cast<std::size_t>(c.second));
        SqliteMemory::Free(moved);
    }
}

TEST(SqliteMemoryTest, AFreedBlockServesTheNextRequestOfItsClass)
{
    void* a = SqliteMemory::Allocate(300);
    void* b = SqliteMemory::Allocate(300);
    SqliteMemory::Free(a);
    const long before = SqliteMemory::HeapRequests();
    void* c = SqliteMemory::Allocate(260);  // the same class as 300
    EXPECT_EQ(c, a);
    EXPECT_EQ(SqliteMemory::HeapRequests(), before);
    // Another class: its free blocks (other tests' too) are used up, then
    // the next one comes from the heap.
    std::vector<void*> held;
    const long beforeOther = SqliteMemory::HeapRequests();
    while (SqliteMemory::HeapRequests() == beforeOther)
        held.push_back(SqliteMemory::Allocate(3000));
    EXPECT_EQ(SqliteMemory::HeapRequests(), beforeOther + 1);
    for (void* p : held) EXPECT_NE(p, a);
    for (void* p : held) SqliteMemory::Free(p);
    for (void* p : {b, c}) SqliteMemory::Free(p);
    EXPECT_EQ(SqliteMemory::Allocate(0), nullptr);
    SqliteMemory::Free(nullptr);
}

TEST_F(PlayerPrefsTest, SavesAfterTheFirstOnesTakeNothingFromTheHeap)
{
    if (!SqliteMemory::Installed())
        GTEST_SKIP() << "SQLite keeps its own allocator (a sanitizer build)";
    // A landing's saves: the achievement queue's text and counters, rewritten.
    const auto save = [](int n)
    {
        engine::PlayerPrefs::SetString("queue_0", "achievement_" + std::to_string(n % 7));
        engine::PlayerPrefs::SetInt("jumps", n);
        engine::PlayerPrefs::SetFloat("playTime", static_cast<float>(n) * 0.5f);
        engine::PlayerPrefs::Save();
    };
    for (int n = 0; n < 20; ++n) save(n);
    const long before = SqliteMemory::HeapRequests();
    EXPECT_GT(before, 0);  // SQLite's memory is ours
    for (int n = 20; n < 220; ++n) save(n);
    EXPECT_EQ(SqliteMemory::HeapRequests(), before);
    Reopen();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("jumps", -1), 219);
    EXPECT_EQ(engine::PlayerPrefs::GetString("queue_0", ""), "achievement_2");
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("playTime", 0.0f), 109.5f);
}

/*
 * Seeds the shared generator with InitState before drawing, so each test sees a fixed sequence,
 * and checks the bounds of both Range overloads and that reseeding replays the draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using engine::Random;

TEST(RandomTest, IntegerRangeExcludesMaxAndGivesMinWhenEmpty)
{
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Random::Range(-4, -3), -4);
}

TEST(RandomTest, FloatRangeStaysInsideBothEnds)
{
    Random::InitState(11);
    float lo = 10, hi = -10;
    for (int i = 0; i < 100000; ++i)
    {
        const float v = Random::Range(2.7f, 3.25f);
        ASSERT_GE(v, 2.7f);
        ASSERT_LE(v, 3.25f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // 100,000 draws over a width of 0.55 put about 180 in each outer 0.001, so the draws must come
    // close to both ends, not merely stay between them.
    EXPECT_LT(lo, 2.701f);
    EXPECT_GT(hi, 3.249f);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, SameSeedSameSequence)
{
    Random::InitState(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::value();
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::value(), b);
}

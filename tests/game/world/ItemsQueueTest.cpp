/*
 * Checks the random item queue that Spawner builds, and the pole getters of a spawner that has no
 * stage yet. The queue tests seed the shared random generator, build hundreds of queues and tally
 * what lands in them. Limits that must hold for every queue are asserted inside the loops, while
 * the spread of outcomes is judged from the tallies afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/world/Spawner.h"

namespace
{
using Kind = game::Spawner::ItemToGenerate;

class ItemsQueue : public ::testing::TestWithParam<bool>
{
};

TEST_P(ItemsQueue, HoldsOneOrTwoPowerupsAndOneToThreeDiamonds)
{
    const bool earlyDiamond = GetParam();
    engine::Random::InitState(42);
    // Both arrays are indexed by the count found in a queue, so slot 0 stays unused. The asserts
    // in the loop come before the increments and keep the index within bounds.
    int seenPowerups[3] = {0, 0, 0};
    int seenDiamonds[4] = {0, 0, 0, 0};
    for (int run = 0; run < 500; ++run)
    {
        const auto queue = game::Spawner::MakeItemsQueue(earlyDiamond);
        ASSERT_EQ(queue.size(), 10u);
        const auto powerups = std::count(queue.begin(), queue.end(), Kind::Powerup);
        const auto diamonds = std::count(queue.begin(), queue.end(), Kind::Diamond);
        ASSERT_GE(powerups, 1);
        ASSERT_LE(powerups, 2);
        ASSERT_GE(diamonds, 1);
        ASSERT_LE(diamonds, 3);
        ++seenPowerups[powerups];
        ++seenDiamonds[diamonds];
        if (earlyDiamond)
        {
            // The first diamond takes the lowest slot no power-up holds.
            const auto first = std::find(queue.begin(), queue.end(), Kind::Diamond);
            // With power-ups in slots 0 and 1 the first diamond must sit in slot 2; an empty slot
            // before it fails the run.
            for (auto it = queue.begin(); it != first; ++it)
                ASSERT_EQ(*it, Kind::Powerup) << "run " << run;
        }
    }
    EXPECT_GT(seenPowerups[1], 0);
    EXPECT_GT(seenPowerups[2], 0);
    EXPECT_GT(seenDiamonds[1], 0);
    EXPECT_GT(seenDiamonds[3], 0);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, ItemsQueue, ::testing::Values(false, true));

TEST(ItemsQueueSlots, WithoutTheTutorialTheDiamondsSpreadOverTheQueue)
{
    engine::Random::InitState(3);
    int diamondsAfterSlot2 = 0;
    for (int run = 0; run < 200; ++run)
    {
        const auto queue = game::Spawner::MakeItemsQueue(false);
        for (std::size_t i = 3; i < queue.size(); ++i)
            diamondsAfterSlot2 += queue[i] == Kind::Diamond;
    }
    // Over 200 queues this asks for more than one late diamond in every two queues on average.
    EXPECT_GT(diamondsAfterSlot2, 100);
}

TEST(SpawnerLists, BeforeTheStageIsBuiltThereIsNoCurrentOrNextPole)
{
    const game::Spawner spawner;
    EXPECT_EQ(spawner.GetCurrentGround(), nullptr);
    EXPECT_EQ(spawner.GetNextGround(), nullptr);
}

}  // namespace

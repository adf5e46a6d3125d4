/*
 * Checks how ItemsManager holds the effects of picked-up items and when it drops them. The tests
 * switch effects on with the activating calls and read them back through the getters. Two of those
 * reads, the ground delay and the time item mark, use up what they return, so the number and order
 * of calls is part of what is checked. Each test builds its own manager, so no state passes from
 * one to the next.
 */
#include <gtest/gtest.h>

#include "game/world/ItemsManager.h"

namespace
{
using game::ItemsManager;
using Type = ItemsManager::LastActiveItem::ItemType;

TEST(ItemsManager, StoredDelayIsHandedOutOnce)
{
    ItemsManager items;
    items.setTimeTo(4.2f);
    EXPECT_FLOAT_EQ(items.GroundDestructionTime(), 4.2f);
    // The read above used up the 4.2, so this one falls back to 3.0.
    EXPECT_FLOAT_EQ(items.GroundDestructionTime(), 3.0f);
    items.ActivateGroundDestructionLongTime();
    EXPECT_FLOAT_EQ(items.GroundDestructionTime(), 6.0f);
    items.ActivateGroundDestructionShortTime();
    EXPECT_FLOAT_EQ(items.GroundDestructionTime(), 2.5f);
    EXPECT_FLOAT_EQ(items.GroundDestructionTime(), 3.0f);
}

TEST(ItemsManager, LaunchAndNewGameResetTheEffects)
{
    ItemsManager items;
    items.ActivateFreezeRotation();
    items.ChangePredictTrajectoryLineSize();
    EXPECT_TRUE(items.IsFreezeRotationActive());
    EXPECT_FLOAT_EQ(items.PredictTrajectoryLinePointsMultiplier(), 0.9f);
    EXPECT_EQ(items.LastActive().Name(), "ExtendTrajectoryLine");
    // With false the multiplier drops from 0.9 to 0.7; with true, further down, it goes to 1.0.
    items.ResetItems(false);
    EXPECT_FALSE(items.IsFreezeRotationActive());
    EXPECT_FLOAT_EQ(items.PredictTrajectoryLinePointsMultiplier(), 0.7f);
    EXPECT_EQ(items.LastActive().ActiveItemType, Type::None);
    items.ResetItems(true);
    EXPECT_FLOAT_EQ(items.PredictTrajectoryLinePointsMultiplier(), 1.0f);
    // Without this call the multiplier would still be 1.0 from the check above, and the new-game
    // check on it would prove nothing.
    items.ResetItems(false);
    items.setTimeTo(2.7f);
    items.ResetItemsForNewGame();
    EXPECT_FLOAT_EQ(items.PredictTrajectoryLinePointsMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(items.GroundDestructionTime(), 3.0f);
}

TEST(ItemsManager, TimeItemMarkLastsUntilTakenOrTheNextLaunch)
{
    ItemsManager items;
    items.MarkTimeItemCollected();
    EXPECT_TRUE(items.TakeTimeItemCollected());
    EXPECT_FALSE(items.TakeTimeItemCollected());
    // This mark is left untaken, so the reset alone has to clear it.
    items.MarkTimeItemCollected();
    items.ResetItems(false);
    EXPECT_FALSE(items.TakeTimeItemCollected());
}

TEST(ItemsManager, LastItemNames)
{
    ItemsManager::LastActiveItem item;
    const std::pair<Type, const char*> cases[] = {
        {Type::FreezeRotation, "FreezeRotation"},
        {Type::ExtendTrajectoryLine, "ExtendTrajectoryLine"},
        {Type::GroundDestructionLongTime, "GroundDestructionLongTime"},
        {Type::GroundDestructionShortTime, "GroundDestructionShortTime"},
        {Type::None, "None"}};
    for (const auto& [type, name] : cases)
    {
        item.ActiveItemType = type;
        EXPECT_EQ(item.Name(), name);
    }
}

}  // namespace

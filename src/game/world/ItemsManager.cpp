/*
 * Holds the effects of collected power-ups until gameplay reads them. Collecting one counts a
 * bonus, writes its value and records it as the last active item. The collapse delay and the
 * time-item flag are used up by taking them, while the freeze and trajectory values stay until a
 * setter or a reset changes them.
 */
#include "game/world/ItemsManager.h"

#include "engine/core/Log.h"
#include "engine/core/LogLine.h"
#include "game/core/SharedData.h"
#include "game/services/PurrflyAchievementsScript.h"

namespace game
{

// LoseArea sends these strings as the active_item value of its analytics event, so renaming one
// changes the reported data.
std::string ItemsManager::LastActiveItem::Name() const
{
    switch (ActiveItemType)
    {
        case ItemType::FreezeRotation:
            return "FreezeRotation";
        case ItemType::ExtendTrajectoryLine:
            return "ExtendTrajectoryLine";
        case ItemType::GroundDestructionLongTime:
            return "GroundDestructionLongTime";
        case ItemType::GroundDestructionShortTime:
            return "GroundDestructionShortTime";
        case ItemType::None:
            break;
    }
    return "None";
}

// After a long-time item the first call returns 6 and the next returns 3. Code that only wants to
// look should use StoredDestructionTime.
float ItemsManager::GroundDestructionTime()
{
    const float value = destructionTime;
    destructionTime = GroundDestructionDefaultTime;
    return value;
}

void ItemsManager::setTimeTo(float seconds)
{
    engine::Log::Info(engine::LogLine() << "PF::time::setting time to " << seconds);
    destructionTime = seconds;
}

void ItemsManager::ActivateGroundDestructionLongTime()
{
    CountBonus();
    destructionTime = GroundDestructionLongTime;
    lastActive.ActiveItemType = LastActiveItem::ItemType::GroundDestructionLongTime;
}

void ItemsManager::ActivateGroundDestructionShortTime()
{
    CountBonus();
    // Overwrites any delay still waiting: a long-time item followed by this one leaves 2.5, not 6.
    destructionTime = GroundDestructionShortTime;
    lastActive.ActiveItemType = LastActiveItem::ItemType::GroundDestructionShortTime;
}

void ItemsManager::ActivateGroundDestructionDefaultTime()
{
    // Counts no bonus and leaves lastActive as it was, unlike the other Activate methods.
    destructionTime = GroundDestructionDefaultTime;
}

void ItemsManager::ActivateFreezeRotation()
{
    CountBonus();
    isFreezeRotationActive = true;
    lastActive.ActiveItemType = LastActiveItem::ItemType::FreezeRotation;
}

void ItemsManager::ChangePredictTrajectoryLineSize()
{
    CountBonus();
    predictTrajectoryLinePointsMultiplier = MaxPredictTrajectoryLinePointsMltiplier;
    lastActive.ActiveItemType = LastActiveItem::ItemType::ExtendTrajectoryLine;
}

bool ItemsManager::TakeTimeItemCollected()
{
    const bool value = timeItemCollected;
    timeItemCollected = false;
    return value;
}

// Leaves destructionTime alone, so a stored delay survives until it is taken. The time-item flag
// is cleared, so TakeTimeItemCollected must be called first if its answer matters.
void ItemsManager::ResetItems(bool isProlonged)
{
    timeItemCollected = false;
    isFreezeRotationActive = false;
    predictTrajectoryLinePointsMultiplier =
        isProlonged ? 1.0f : DefaultPredictTrajectoryLinePointsMltiplier;
    lastActive.ActiveItemType = LastActiveItem::ItemType::None;
}

void ItemsManager::ResetItemsForNewGame()
{
    timeItemCollected = false;
    isFreezeRotationActive = false;
    predictTrajectoryLinePointsMultiplier = 1.0f;
    destructionTime = GroundDestructionDefaultTime;
    lastActive.ActiveItemType = LastActiveItem::ItemType::None;
}

void ItemsManager::CountBonus()
{
    // Tutorial pick-ups still take effect but do not count towards the spree.
    if (SharedData::ShowTutorial())
        return;
    if (auto* achievements = PurrflyAchievementsScript::Instance())
        achievements->IncrementAchievementSpree("bonusSpree", 1);
}

}  // namespace game

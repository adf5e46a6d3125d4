#pragma once
// The power-up bookkeeping of a run: the values that collected items write
// and the cat, the slingshot and the next pole read. A plain object owned by
// the game manager.
#include <string>

namespace game
{

class ItemsManager
{
public:
    static constexpr int ItemsCount = 4;
    static constexpr float DefaultPredictTrajectoryLinePointsMltiplier = 0.7f;
    static constexpr float MaxPredictTrajectoryLinePointsMltiplier = 0.9f;
    static constexpr float GroundDestructionLongTime = 6.0f;
    static constexpr float GroundDestructionDefaultTime = 3.0f;
    static constexpr float GroundDestructionShortTime = 2.5f;

    struct LastActiveItem
    {
        enum class ItemType
        {
            FreezeRotation = 0,
            ExtendTrajectoryLine = 1,
            GroundDestructionLongTime = 2,
            GroundDestructionShortTime = 3,
            None = 4
        };
        ItemType ActiveItemType = ItemType::None;
        std::string Name() const;
    };

    bool IsFreezeRotationActive() const { return isFreezeRotationActive; }
    void SetIsFreezeRotationActive(bool value) { isFreezeRotationActive = value; }
    float PredictTrajectoryLinePointsMultiplier() const
    {
        return predictTrajectoryLinePointsMultiplier;
    }
    void SetPredictTrajectoryLinePointsMultiplier(float value)
    {
        predictTrajectoryLinePointsMultiplier = value;
    }
    const LastActiveItem& LastActive() const { return lastActive; }

    // One-shot: hands out the stored delay and puts the default back.
    float GroundDestructionTime();
    void setTimeTo(float seconds);
    void ActivateGroundDestructionLongTime();
    void ActivateGroundDestructionShortTime();
    void ActivateGroundDestructionDefaultTime();
    void ActivateFreezeRotation();
    void ChangePredictTrajectoryLineSize();
    void ResetItems(bool isProlonged);
    // Set by the two time power-ups when collected, so the landing that ends
    // their flight keeps their delay instead of the computed one. Taking it clears it.
    void MarkTimeItemCollected() { timeItemCollected = true; }
    bool TakeTimeItemCollected();
    float StoredDestructionTime() const { return destructionTime; }
    void ResetItemsForNewGame();

private:
    static void CountBonus();

    bool isFreezeRotationActive = false;
    float predictTrajectoryLinePointsMultiplier = 1.0f;
    float destructionTime = GroundDestructionDefaultTime;
    LastActiveItem lastActive;
    bool timeItemCollected = false;
};

}  // namespace game

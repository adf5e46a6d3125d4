#pragma once
// Lays out and renews the course: exactly three poles [the cat's, its target,
// the one after], recycled once per scored landing into a new pole drawn from
// the difficulty tables; the collapse countdown of the landed pole; the item
// floating on the next flight and the roadside signs. The camera's
// post-landing move calls RaiseNextPole, MoveAwayLastPole and SpawnNewGround
// in that order; the game manager calls SetStage and ResetForContinue.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FixedQueue.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Prefab.h"

namespace engine
{
class Transform;
}

namespace game
{

class Ground;

class Spawner : public engine::Component
{
public:
    enum class ItemToGenerate : int
    {
        None = 0,
        Diamond = 1,
        Powerup = 2
    };
    static constexpr int JumpCountToGenerateItems = 10;
    using ItemsQueue = engine::FixedQueue<ItemToGenerate, JumpCountToGenerateItems>;
    using CreateItemDelegate = std::function<engine::GameObject*()>;

    static constexpr int MaxGroundCount = 3;
    static constexpr float MinNewItemGroundYPositionDistance = 1.0f;
    static constexpr float TrajectoryMinSpeed = 7.0f;
    static constexpr float TrajectoryMaxSpeed = 9.0f;
    static constexpr engine::Vector3 OutsideCameraPosition{-20.0f, -20.0f, -20.0f};
    static constexpr int PowerupsMinCount = 1;
    static constexpr int PowerupsMaxCount = 2;
    static constexpr int DiamondsMinCount = 1;
    static constexpr int DiamondsMaxCount = 3;
    // The middle-of-arc draw gives up after this many points above the score
    // display and puts the item straight above the next pole instead.
    static constexpr int MaxItemPositionTries = 32;

    // Scene data: the item templates, replaced at start by one live instance each.
    engine::Prefab doNotDestroyGroundPowerupTemplate;
    engine::Prefab extendPredictTrajectoryLinePowerupTemplate;
    engine::Prefab freezeRotationPowerupTemplate;
    engine::Prefab lessTimeGroundDestructionTemplate;
    engine::Prefab diamondTemplate;
    engine::Handle<engine::GameObject> doNotDestroyGroundPowerup;
    engine::Handle<engine::GameObject> extendPredictTrajectoryLinePowerup;
    engine::Handle<engine::GameObject> freezeRotationPowerup;
    engine::Handle<engine::GameObject> lessTimeGroundDestruction;
    engine::Handle<engine::GameObject> diamond;
    engine::Handle<engine::GameObject> PowerUps;
    engine::Handle<engine::GameObject> ParallaxObjects;
    float InitialPoleYOffset = 0.0f;
    engine::Handle<engine::GameObject> PlatformsContainer;
    engine::Handle<engine::Transform> GroundsContainer;
    engine::Handle<engine::Transform> Actors;
    engine::Handle<engine::GameObject> SignsContainer;

    void Start() override;

    void SetStage();
    void ResetForContinue();
    void SpawnNewGround(bool isInTutorial);
    void RaiseNextPole();
    void MoveAwayLastPole();
    Ground* GetNextGround() const;
    Ground* GetCurrentGround() const;
    void SetSpecialSign(engine::GameObject* specialSign);
    // The current skin's sign that GenerateSign copies, or none.
    engine::GameObject* SpecialSign() const { return specialSign.Get(); }

    float PoleDelta() const { return poleDelta; }
    void SetPoleDelta(float value) { poleDelta = value; }
    engine::Vector3 InitialCatOffset() const { return initialCatOffset; }
    engine::Vector3 InitialPoleOffset() const { return initialPoleOffset; }
    // Nothing assigns it: the cat body's own origin.
    engine::Vector2 InitialCenterOfMass() const { return initialCenterOfMass; }
    // The three live poles: the cat's, the next one and the one after.
    const std::vector<engine::Handle<Ground>>& Grounds() const { return grounds; }
    const std::vector<engine::Handle<engine::GameObject>>& Platforms() const { return platforms; }
    const std::vector<engine::Handle<engine::GameObject>>& Signs() const { return signs; }
    // The items shown for the current flight; each reads null once shown again.
    const std::vector<engine::Handle<engine::GameObject>>& LastItems() const { return lastItems; }
    // The platforms and signs the poles wear, built once and reused.
    engine::ObjectPool& PlatformPool() { return platformPool; }
    engine::ObjectPool& SignPool() { return signPool; }
    const ItemsQueue& ItemsToGenerate() const { return itemsToGenerate; }
    int PolesSpawned() const { return polesSpawned; }
    float MaxYforPickup() const { return maxYforPickup; }
    void SetMaxYforPickup(float value) { maxYforPickup = value; }
    bool IsSet() const { return isSet; }

    // A queue of JumpCountToGenerateItems entries with 1-2 power-ups and 1-3
    // diamonds; earlyDiamond puts the first diamond in the lowest free slot.
    static ItemsQueue MakeItemsQueue(bool earlyDiamond);
    void GenerateItemsQueue(bool earlyDiamond) { itemsToGenerate = MakeItemsQueue(earlyDiamond); }
    void SetNewItemPosition(engine::GameObject& newItem, bool isInTutorial);

private:
    void MoveDown(engine::GameObject* object, float dy) const;
    void GeneratePowerups();
    engine::GameObject* CreateItemInstance(const engine::Prefab& prefab);
    engine::GameObject* CreateSign(const engine::Prefab& sign);
    void GroundSetup();
    void GroundReset();
    static void RecyclePole(Ground& pole);
    // The spawner's own handle to one of its items, to take again once the
    // item is renewed; null for an object that is not one of them.
    engine::Handle<engine::GameObject>* OwnedItem(const engine::GameObject* item);
    void ShowFirstTwoPoles();
    void CalculateNewGroundPosition(Ground& lastGround, Ground& nextGround);
    void GenerateSign();
    engine::GameObject* ChooseSign() const;
    void GenerateItem(bool isInTutorial);
    void GenerateNextItem(bool isInTutorial);
    engine::GameObject* CreateRandomPowerup() const;
    engine::GameObject* CreateDiamond() const { return diamond.Get(); }
    void CreateItem(const CreateItemDelegate& createItem, bool isInTutorial);
    bool GenerateRandomPointInTrajectory(engine::Vector2& point) const;
    void RemoveOldItems(bool isReset);
    void MeasureMaxYforPickup();
    void PrewarmPools();

    std::vector<engine::Handle<Ground>> grounds;
    std::vector<engine::Handle<engine::GameObject>> platforms;
    float poleDelta = 0.0f;
    std::vector<engine::Handle<engine::GameObject>> lastItems;
    // The item placement's arc, kept between draws so that it allocates once.
    mutable std::vector<engine::Vector2> trajectoryPoints;
    engine::ObjectPool platformPool;
    engine::ObjectPool signPool;
    std::vector<engine::Handle<engine::GameObject>> signs;
    engine::Handle<engine::GameObject> arrowUpSign;
    engine::Handle<engine::GameObject> arrowDownSign;
    engine::Handle<engine::GameObject> specialSign;
    engine::Vector3 initialPoleOffset{};
    engine::Vector3 initialCatOffset{};
    engine::Vector2 initialCenterOfMass{};
    ItemsQueue itemsToGenerate;
    bool generateItem = false;
    bool generateDiamond = false;
    int polesSpawned = 1;
    float maxYforPickup = 0.0f;
    bool isSet = false;
};

}  // namespace game

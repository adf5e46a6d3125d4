#pragma once
// One pole of the course. Its position is the left edge (pivot) of its
// landing sensor, the pole object's first box collider; its platform (a child
// of platformContainer) carries the solid box the cat stands on. A pole
// registers the cat's landing once the cat is at rest on the sensor, runs the
// timed collapse with the platform's warning animation, slides its platform
// up into view and itself away when left behind.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine
{
class Animator;
class BoxCollider2D;
}  // namespace engine

namespace game
{

class Ground : public engine::Component
{
public:
    static constexpr float WarningAnimationTime = 5.0f;
    static constexpr std::array<float, 6> WidthVariants{0.25f, 0.5f, 0.8f, 1.0f, 1.2f, 1.4f};

    bool isFirst = false;
    // From the spawner's pools: they read null once given back.
    engine::Handle<engine::GameObject> platform;
    engine::Handle<engine::GameObject> sign;
    engine::GameObject* platformContainer = nullptr;  // own part
    bool wasReached = false;

    bool WasReached() const { return wasReached; }
    bool IsCloseToDestroy() const { return isCloseToDestroy; }
    void SetIsCloseToDestroy(bool value) { isCloseToDestroy = value; }
    bool CatLeftGround() const { return catLeftGround; }
    float DestructionTime() const { return destructionTime; }
    float DestructionDeltaTime() const { return destructionDeltaTime; }
    bool IsPaused() const { return isPaused; }
    engine::Animator* PlatformAnimator() const;
    engine::Animator* PlatformContainerAnimator() const { return platformContainerAnimator; }

    // The solid box's unscaled width: the current platform's width.
    float Width() const;
    engine::BoxCollider2D* GetNonTriggerBoxCollider() const;
    engine::BoxCollider2D* SensorCollider() const;
    // The horizontal centre of the pole's top, at the pole's height.
    engine::Vector3 GetPositionForCenterPivot() const;

    void Initialize();
    void StartDestroying();
    void SetGroundTriggerSize(int widthVariantIndex);
    void ResetToInitialState();
    void ResetForContinue();
    void SetPlatform(const engine::GameObject& platformTemplate);
    void RemovePlatforms();
    void Pause();
    void Resume();

    engine::Routine MoveToTopGameplay(float TimeToFinish);
    engine::Routine MoveAway(float TimeToFinish);
    engine::Routine MoveToTop(float TimeToFinish);
    engine::Routine LoadAnimator();

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    engine::Routine DestroyGround(float delay);
    engine::Routine SlideContainerUp(float TimeToFinish);
    void StartDestroyGroundRoutine(float delay);
    void StopDestroyGroundRoutine();
    void ClearRunState();
    void SetPlatformColliderEnabled(bool value);
    void GiveBackSign();

    bool isCloseToDestroy = false;
    bool catLeftGround = false;
    float destructionTime = 0.0f;
    float destructionDeltaTime = 0.0f;
    // Optional, guarded where used: the cat-landing tests' poles are bare.
    engine::Handle<engine::Animator> animator;
    engine::Animator* platformContainerAnimator = nullptr;  // own part
    engine::RoutineHandle destroyGroundRoutine;
    bool isPaused = false;
};

}  // namespace game

#pragma once
// The diamond shower of the daily reward: the diamond images burst out in a
// fan, curve to the diamond counter and are credited in portions as they
// land, so the counter grows in visible steps. Everything runs on real time,
// as the menu stops game time.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine
{
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game
{

class RewardDiamondsController : public engine::Component
{
public:
    static constexpr int Slots = 15;
    static constexpr float SmoothTime = 0.3f;
    static constexpr float MaxSpeed = 5000.0f;  // canvas units (pixels) a second
    static constexpr float MaxBurstSpeed = 10000.0f;
    static constexpr float LandingSpeed = 50.0f;
    static constexpr float LandingDistance = 16.0f;  // a quarter of an image
    static constexpr float MaxLaunchDelay = 1.0f;    // seconds before an image flies

    // The images: every direct child of this object, in child order, taken
    // before the first frame. All of it by handle: a shower stopped as the
    // scene ends (OnDisable) reaches the counter, which may have gone first.
    std::vector<engine::Handle<engine::GameObject>> Diamonds;
    engine::Handle<engine::GameObject> Target;  // the diamond counter
    engine::Handle<engine::GameObject> RewardBlackOut;
    engine::Handle<engine::Text> gainText;
    int activeDiamonds = 0;
    engine::Handle<engine::Animator> GemShopAnim;  // the counter's, with its button
    std::array<int, Slots> IncrementBy{};

    // What a shower has still to credit, saved as it goes: a game closed
    // under a shower pays the rest at its next start.
    static constexpr const char* PendingKey = "rewardDiamondsPending";

    // A shower that credits `amountGiven` in total.
    void TriggerDiamonds(int amountGiven);
    // Credits what a shower cut short by the end of the process left unpaid.
    static void PayUnfinishedShower();
    // Pays what is left, restores the screen and puts the images back.
    void StopAnim();
    bool showerRunning() const { return running_; }

    static engine::Vector2 RadianToVector2(float radians);
    static engine::Vector2 DegreeToVector2(float degrees, float length);

    void Start() override;
    // A shower cut short (the menu closed under it) still pays in full.
    void OnDisable() override;

private:
    void CollectDiamonds();
    void ShootDiamonds();
    engine::Routine Fly(engine::GameObject* image, float angle, engine::Vector2 target);
    void Land(engine::GameObject& image);
    void PaySlot(int slot);
    // Through the player, which saves it; false when there is none.
    static bool Credit(int diamonds);
    void SavePending() const;
    void SetCounterButtonUsable(bool usable);
    static void SetSortingOrder(engine::GameObject& image, int order);

    bool running_ = false;
};

}  // namespace game

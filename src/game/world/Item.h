#pragma once
// A collectable floating on the arc between two poles. The spawner owns one
// live instance per kind and shows it with Appear; the cat collects it by
// flying through its trigger. The "Pickup" and "Disappear" animations end by
// calling Initialize, which hides the item and re-arms it. A collected item
// always finishes its pick-up: Disappear leaves it to its clip, and showing
// or parking it again first completes what the clip would still have done.
#include <string>

#include "engine/core/Component.h"

namespace engine
{
class Animator;
}

namespace game
{

class Item : public engine::Component
{
public:
    bool WasReached() const { return wasReached; }
    engine::Animator* ItemAnimator() const { return animator; }
    // The kind's name in state dumps ("Diamond", "TimeUp", ...).
    virtual std::string Kind() const = 0;

    void Initialize();
    void Appear();
    void Disappear();
    void Reset();
    virtual void Apply() = 0;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    // What the end of the "Pickup" clip does besides Initialize.
    virtual void FinishPickup() {}

    engine::Animator* animator = nullptr;  // own part
    bool wasReached = false;
};

}  // namespace game

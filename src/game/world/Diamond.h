#pragma once
// Adds one diamond at the moment of contact, then flies to the HUD's diamond
// counter along its "NormalizedTime" animation parameter (0 at the pick-up,
// 1 at the counter); the animation calls AddGem when it arrives.
#include "engine/core/Math.h"
#include "game/world/Item.h"

namespace game
{

class Diamond : public Item
{
public:
    engine::Animator* gemAnimator = nullptr;  // own part

    std::string Kind() const override { return "Diamond"; }
    engine::Vector3 StartPos() const { return startPos; }
    void Apply() override;
    void AddGem();
    void Awake() override;
    void Update() override;

protected:
    void FinishPickup() override { AddGem(); }

private:
    static engine::Vector3 CounterWorldPosition();

    engine::Vector3 startPos{};
};

}  // namespace game

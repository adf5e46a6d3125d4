#pragma once
// Draws 0.9 of the predicted arc for the next aim instead of 0.7.
#include "game/world/Item.h"

namespace game
{

class ExtendPredictTrajectoryLinePowerup : public Item
{
public:
    std::string Kind() const override { return "AimLine"; }
    void Apply() override;
};

}  // namespace game

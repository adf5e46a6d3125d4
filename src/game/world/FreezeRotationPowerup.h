#pragma once
// Makes the landing that ends this flight forgiving by a cat's width.
#include "game/world/Item.h"

namespace game
{

class FreezeRotationPowerup : public Item
{
public:
    std::string Kind() const override { return "FreezeRotation"; }
    void Apply() override;
};

}  // namespace game

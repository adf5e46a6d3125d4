#pragma once
// Gives the next pole the long collapse delay (6 s).
#include "game/world/Item.h"

namespace game
{

class DoNotDestroyGroundPowerup : public Item
{
public:
    std::string Kind() const override { return "TimeUp"; }
    void Apply() override;
};

}  // namespace game

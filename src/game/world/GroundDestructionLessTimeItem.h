#pragma once
// Gives the next pole the short collapse delay (2.5 s).
#include "game/world/Item.h"

namespace game
{

class GroundDestructionLessTimeItem : public Item
{
public:
    std::string Kind() const override { return "TimeDown"; }
    void Apply() override;
};

}  // namespace game

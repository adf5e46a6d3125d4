#pragma once
// Declared ahead of its subsystem; filled in with it.
#include "engine/core/Component.h"

namespace game
{

class DailyRewardController : public engine::Component
{
public:
    void makeAvailable();
};

}  // namespace game

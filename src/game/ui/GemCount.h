#pragma once
// Declared ahead of its subsystem; filled in with it.
#include "engine/core/Component.h"

namespace game
{

class GemCount : public engine::Component
{
public:
    void UpdateGemCounter();
    void SetScore(bool animate);
};

}  // namespace game

#pragma once
// Marks a platform instance and the point under which its roadside sign goes.
#include "engine/core/Component.h"

namespace game
{

class Platform : public engine::Component
{
public:
    engine::GameObject* signContainer = nullptr;
};

}  // namespace game

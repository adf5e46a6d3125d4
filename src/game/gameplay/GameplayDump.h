#pragma once
// The cat's and the slingshot's sections of the state dump:
// "cat" {x, y, vx, vy, isFalling, canJump} and
// "slingshot" {enabled, isAiming, distance, angle, firedWithForce {x, y}}.
#include <nlohmann/json.hpp>

namespace game
{

void DumpGameplay(nlohmann::json& j);

}  // namespace game

#pragma once
// Declared ahead of its subsystem; filled in with it.
#include "engine/core/Component.h"

namespace game
{

class PointsController : public engine::Component
{
public:
    void SetScore(int score);
    void SetToZero();
    void ToggleBestScoreDisplay(bool isBestscore);
};

}  // namespace game

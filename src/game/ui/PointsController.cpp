#include "game/ui/PointsController.h"

// Declared ahead of its subsystem; filled in with it.
// No scene creates a score display yet, so none of these is ever reached.
namespace game
{
void PointsController::SetScore(int) {}
void PointsController::SetToZero() {}
void PointsController::ToggleBestScoreDisplay(bool) {}
}  // namespace game

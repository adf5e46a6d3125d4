#include "game/meta/DailyRewardController.h"

// Declared ahead of its subsystem; filled in with it.
// No scene creates the daily reward yet, so this is never reached.
namespace game
{
void DailyRewardController::makeAvailable() {}
}  // namespace game

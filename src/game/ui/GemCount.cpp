#include "game/ui/GemCount.h"

// Declared ahead of its subsystem; filled in with it.
// No scene creates a diamond counter yet, so none of these is ever reached.
namespace game
{
void GemCount::UpdateGemCounter() {}
void GemCount::SetScore(bool) {}
}  // namespace game

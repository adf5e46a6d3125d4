#include "game/services/PurrflyAchievementsScript.h"

// Declared ahead of its subsystem; filled in with it.
// Nothing sets the instance yet, so none of these is ever reached.
namespace game
{
void PurrflyAchievementsScript::OnGameEnd(int) {}
void PurrflyAchievementsScript::OnSkinBuy() {}
void PurrflyAchievementsScript::OnPerfectScored() {}
void PurrflyAchievementsScript::OnThatWasClose() {}
void PurrflyAchievementsScript::IncrementAchievementSpree(const std::string&, int) {}
void PurrflyAchievementsScript::ResetAchievementSpree(const std::string&) {}
}  // namespace game

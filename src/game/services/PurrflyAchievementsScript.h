#pragma once
// Declared ahead of its subsystem; filled in with it.
#include <string>

#include "engine/core/Component.h"

namespace game
{

class PurrflyAchievementsScript : public engine::Component
{
public:
    static PurrflyAchievementsScript* Instance() { return instance; }

    void OnGameEnd(int score);
    void OnSkinBuy();
    void OnPerfectScored();
    void OnThatWasClose();
    void IncrementAchievementSpree(const std::string& name, int progress);
    void ResetAchievementSpree(const std::string& name);

private:
    static inline PurrflyAchievementsScript* instance = nullptr;
};

}  // namespace game

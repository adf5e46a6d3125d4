/*
 * Registers its text on Awake and withdraws it on OnDestroy.
 */
#include "game/services/UnlockedAchiCountLabel.h"

#include "engine/ui/Text.h"
#include "game/services/PurrflyAchievementsScript.h"

namespace game
{

void UnlockedAchiCountLabel::Awake()
{
    if (auto* achievements = PurrflyAchievementsScript::Instance())
        achievements->SetCounterLabel(GetComponent<engine::Text>());
}

void UnlockedAchiCountLabel::OnDestroy()
{
    auto* achievements = PurrflyAchievementsScript::Instance();
    // Clears only its own text: if another label has registered since, that one must keep
    // receiving the count.
    if (achievements && achievements->unlockedAchiCountText == GetComponent<engine::Text>())
        achievements->SetCounterLabel(nullptr);
}

}  // namespace game

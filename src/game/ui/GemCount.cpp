/*
 * Writes the diamond balance held by SharedData into the HUD label, when the counter wakes and
 * again at each update call, with an optional pop.
 */
#include "game/ui/GemCount.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"

namespace game
{

void GemCount::Awake()
{
    if (!ENGINE_CHECK(gemCounter) || !ENGINE_CHECK(gemAnimator))
        return;
    if (Player* player = GameManager::Player())
        gemCounter->SetText(std::to_string(player->Diamonds()));
    UpdateGemCounter();
}

void GemCount::UpdateGemCounter()
{
    if (ENGINE_CHECK(gemCounter))
        gemCounter->SetText(std::to_string(SharedData::Diamonds()));
}

void GemCount::SetScore(bool animate)
{
    // The trigger only starts the pop; the number is rewritten in the same call and does not wait
    // for it.
    if (animate && ENGINE_CHECK(gemAnimator))
        gemAnimator->SetTrigger("AddGem");
    UpdateGemCounter();
}

}  // namespace game

/*
 * Writes the diamond balance into the counter's text. Awake fills in unset references and shows a
 * first value; later changes come through SetScore, which can fire the pop before refreshing.
 */
#include "game/ui/GemCount.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"

namespace game
{

void GemCount::Awake()
{
    if (!gemCounter)
        gemCounter = GetComponentInChildren<engine::Text>(true);
    if (!gemAnimator)
        gemAnimator = GetComponent<engine::Animator>();
    if (gemCounter)
        if (Player* player = GameManager::Player())
            gemCounter->SetText(std::to_string(player->Diamonds()));
    // Replaces the player's figure with the saved one, so a number shows without a player too.
    UpdateGemCounter();
}

void GemCount::UpdateGemCounter()
{
    if (gemCounter)
        gemCounter->SetText(std::to_string(SharedData::Diamonds()));
}

void GemCount::SetScore(bool animate)
{
    if (animate && gemAnimator)
        gemAnimator->SetTrigger("AddGem");
    UpdateGemCounter();
}

}  // namespace game

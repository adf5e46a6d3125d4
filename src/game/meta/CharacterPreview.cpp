/*
 * Answers a tap by the animator's Unlocked flag, and changes the picture in two stages:
 * TriggerSpriteSwap starts the animation, whose call to SwitchSprite then shows next, so next must
 * be set before the trigger.
 */
#include "game/meta/CharacterPreview.h"

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/tutorial/TutorialShaderScript.h"
#include "game/ui/MainMenuController.h"

namespace game
{

void CharacterPreview::Awake()
{
    ENGINE_CHECK(animator);
    ENGINE_CHECK(Image);
}

void CharacterPreview::TryStartGame()
{
    if (!ShowsUnlocked())
    {
        ShakeBuyButton.Invoke();
        return;
    }
    PlayIfUnlocked.Invoke();
    using State = TutorialShaderScript::TUTORIAL_STATE;
    // Only a tap that plays ends the spotlight's PREVIEW state; a locked character returns earlier
    // and leaves it running.
    if (auto* spotlight = TutorialShaderScript::tutorialShaderScriptStatic.Get();
        spotlight && spotlight->state == State::PREVIEW)
    {
        StopCoroutine(MainMenuController::cor);
        TutorialShaderScript::valEnlarge = 0.0f;
        spotlight->state = State::DISMISS_BY_FADE;
    }
}

void CharacterPreview::TriggerSpriteSwap()
{
    if (ENGINE_CHECK(animator) && animator->isActiveAndEnabled())
        animator->SetTrigger(SwitchSpriteTrigger);
    else
        SwitchSprite();  // nothing would play the swap: show the picture at once
}

void CharacterPreview::SwitchSprite()
{
    // An empty next keeps the picture already shown.
    if (ENGINE_CHECK(Image) && next)
        Image->SetSprite(next);
}

bool CharacterPreview::ShowsUnlocked() const
{
    // Without an animator the character counts as unlocked, so a tap still plays.
    return !ENGINE_CHECK(animator) || animator->GetBool(UnlockedParameter);
}

void CharacterPreview::SetUnlocked(bool unlocked)
{
    if (ENGINE_CHECK(animator))
        animator->SetBool(UnlockedParameter, unlocked);
}

}  // namespace game

/*
 * Stores the short collapse delay and marks a time item as collected, then plays the pick-up
 * sound; without an items manager or sound bank, that half is skipped.
 */
#include "game/world/GroundDestructionLessTimeItem.h"

#include "game/audio/MainMixerController.h"
#include "game/core/GameManager.h"
#include "game/world/ItemsManager.h"

namespace game
{

void GroundDestructionLessTimeItem::Apply()
{
    if (ItemsManager* items = GameManager::ItemsManager())
    {
        items->ActivateGroundDestructionShortTime();
        items->MarkTimeItemCollected();
    }
    if (SoundBank* bank = MainMixerController::SoundBank())
        MainMixerController::Play(bank->PickUps.TimeDown, MainMixerController::CatSounds, 1.0f);
}

}  // namespace game

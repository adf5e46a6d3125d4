/*
 * Hands the effect to ItemsManager and then plays the pick-up sound; either step is skipped by
 * itself when its object is absent.
 */
#include "game/world/FreezeRotationPowerup.h"

#include "game/audio/MainMixerController.h"
#include "game/core/GameManager.h"
#include "game/world/ItemsManager.h"

namespace game
{

void FreezeRotationPowerup::Apply()
{
    if (ItemsManager* items = GameManager::ItemsManager())
        items->ActivateFreezeRotation();
    if (SoundBank* bank = MainMixerController::SoundBank())
        MainMixerController::Play(bank->PickUps.Magnet, MainMixerController::CatSounds, 1.0f);
}

}  // namespace game

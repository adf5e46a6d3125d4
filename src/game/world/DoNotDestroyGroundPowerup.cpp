/*
 * Passes the effect on to ItemsManager, where Ground::StartDestroying reads the delay when a
 * pole's countdown begins, so a countdown already running keeps its own time.
 */
#include "game/world/DoNotDestroyGroundPowerup.h"

#include "game/audio/MainMixerController.h"
#include "game/core/GameManager.h"
#include "game/world/ItemsManager.h"

namespace game
{

void DoNotDestroyGroundPowerup::Apply()
{
    if (ItemsManager* items = GameManager::ItemsManager())
    {
        items->ActivateGroundDestructionLongTime();
        items->MarkTimeItemCollected();
    }
    if (SoundBank* bank = MainMixerController::SoundBank())
        MainMixerController::Play(bank->PickUps.TimeUp, MainMixerController::CatSounds, 1.0f);
}

}  // namespace game

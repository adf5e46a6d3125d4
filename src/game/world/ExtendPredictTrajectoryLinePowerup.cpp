/*
 * Leaves the longer aim line to ItemsManager and keeps no state here; without a manager the
 * pick-up has no effect beyond its sound, if a bank exists.
 */
#include "game/world/ExtendPredictTrajectoryLinePowerup.h"

#include "game/audio/MainMixerController.h"
#include "game/core/GameManager.h"
#include "game/world/ItemsManager.h"

namespace game
{

void ExtendPredictTrajectoryLinePowerup::Apply()
{
    if (ItemsManager* items = GameManager::ItemsManager())
        items->ChangePredictTrajectoryLineSize();
    if (SoundBank* bank = MainMixerController::SoundBank())
        MainMixerController::Play(bank->PickUps.AimLine, MainMixerController::CatSounds, 1.0f);
}

}  // namespace game

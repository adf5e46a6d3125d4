/*
 * Both answers only set the game state; what follows depends on its readers.
 */
#include "game/ui/PausePanelController.h"

#include "game/core/GameManager.h"

namespace game
{

void PausePanelController::UnPause()
{
    GameManager::SetState(GameState::UnPausing);
}

void PausePanelController::FinishGame()
{
    GameManager::SetState(GameState::Finished);
}

}  // namespace game

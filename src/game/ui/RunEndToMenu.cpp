#include "game/ui/RunEndToMenu.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/ui/GUIController.h"
#include "game/ui/GamePlayPanelController.h"

namespace game
{
namespace
{
bool IsOver(GameState s)
{
    return s == GameState::Finished || s == GameState::FirstFinished || s == GameState::Menu;
}
}  // namespace

// After the frame's updates, so that the gameplay panel's own end (in its
// Update) and the pause route (in the state routine) have had their turn.
void RunEndToMenu::LateUpdate()
{
    const GameState state = GameManager::State();
    const bool ended = IsOver(state) && !IsOver(lastState_);
    lastState_ = state;
    if (!ended || !ENGINE_CHECK(gui) || !ENGINE_CHECK(mainMenu) || TopLeadsItsOwnEnd())
        return;
    if (ENGINE_CHECK(gameplay))
        gameplay->CloseContinueOffer();
    gui->TriggerTransition(mainMenu.Get());
}

bool RunEndToMenu::TopLeadsItsOwnEnd() const
{
    const engine::GameObject* top = gui->currentActivePanel.Get();
    if (!top || top == mainMenu)
        return true;
    const std::string& name = top->name();
    return name == GUIController::GameplayPanelName || name == GUIController::PausePanelName ||
           name == GUIController::ConfirmPanelName || name == GUIController::RateGamePanelName;
}

}  // namespace game

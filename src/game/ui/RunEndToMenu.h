#pragma once
// A run's end brings the menu back whichever panel is on top. The gameplay
// panel and the pause route lead their own ends to the menu; this covers the
// rest (the diamond shop opened from the continue offer, or any panel a
// later screen puts over a run): the offer left under it is closed, so that
// going back can never show a stale offer whose buttons act on no run.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameState.h"

namespace engine
{
class GameObject;
}

namespace game
{

class GUIController;
class GamePlayPanelController;

class RunEndToMenu : public engine::Component
{
public:
    engine::Handle<GUIController> gui;
    engine::Handle<GamePlayPanelController> gameplay;
    engine::Handle<engine::GameObject> mainMenu;

    void LateUpdate() override;

private:
    bool TopLeadsItsOwnEnd() const;

    GameState lastState_ = GameState::Menu;
};

}  // namespace game

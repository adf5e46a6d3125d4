#pragma once
// The settings screen's controls, the rate prompt's buttons, the menu's like
// and share buttons, the share panel, and the play-time and start-up checks.
namespace engine
{
class GameObject;
}

namespace game
{

class GUIController;
class GemCount;
class GameManager;

struct OutwardScreens
{
    engine::GameObject* canvas = nullptr;
    GUIController* gui = nullptr;
    engine::GameObject* mainMenu = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* ratePanel = nullptr;
    GemCount* gems = nullptr;
    GameManager* manager = nullptr;
};

void BuildOutwardServices(const OutwardScreens& s);

}  // namespace game

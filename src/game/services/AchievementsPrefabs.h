#pragma once
// The achievements' part of the game scene: the component that survives
// scene loads, and the "n/27" counter on the menu's achievements button.
namespace engine
{
class GameObject;
}

namespace game
{

// `mainMenu`: the main menu panel, holding "AchievementsButton".
void BuildAchievements(engine::GameObject& mainMenu);

}  // namespace game

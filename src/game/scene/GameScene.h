#pragma once
// The game's scenes, in build order:
//   0 "Startup"   — the start-up scene: loads build index 1 in the background
//                   and shows the real percentage;
//   1 "GameScene" — the game: every object, template, panel and wiring;
//   2 "Menu"      — the same game scene loaded afresh. The game scene opens in
//                   its menu state, so "going back to the menu" from a run
//                   (the pause panel's fade) is a fresh load of the game.
namespace game
{

void RegisterScenes();

}  // namespace game

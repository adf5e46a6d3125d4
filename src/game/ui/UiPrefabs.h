#pragma once
// The screens of the game scene and the start-up scene.
//
// BuildUi makes the game scene's canvas "Canvas" with its GUIController and,
// as direct children in draw order, the ten panels by their names (each
// with the slide animation contract), the score group "PointsGroup", the
// diamond counter (in "CanvasGems"), the back button "back_button", the
// preloading panel and the raycast blocker; the event system; and the
// "AdsController" object with the ad client's setup. It wires the buttons
// and the game manager's events ("ContinuePrompt", the way back to the menu
// after a pause) and fills the manager's screen references.
//
// BuildStartupScene makes the start-up scene: the loading percentage, the
// version text and the SplashScreen that loads the game scene.
namespace game
{

struct SceneRefs;

void BuildUi(SceneRefs& refs);
void BuildStartupScene(SceneRefs& refs);

}  // namespace game

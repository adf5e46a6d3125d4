#pragma once
// The camera's part of the game scene: the orthographic camera with its
// controller, the sky and the failure flash it carries, and the five
// parallax layers with their pieces and the house templates.
namespace game
{

struct SceneRefs;

struct CameraTuning
{
    // The street the background stands on: a little above the bottom of the
    // view at rest (the camera's centre is 0.5 above the pole tops, the view
    // 5 units down from there), so the fence's foot is on screen.
    static constexpr float StreetY = -3.9f;
};

void BuildCamera(SceneRefs& refs);

}  // namespace game

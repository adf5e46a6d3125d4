#pragma once
// The camera's part of the game scene: the orthographic camera with its
// controller, the sky and the failure flash it carries, and the five
// parallax layers with their pieces and the house templates.
namespace game
{

struct SceneRefs;

struct CameraTuning
{
    // Heights of the layers' feet above the bottom of the view at rest: the
    // fence's foot a little below it so no sky shows under it, the near
    // hills from the edge, the rest of the town stepping back and up.
    static constexpr float FenceFoot = -0.2f;
    static constexpr float NearFoot = 0.0f;
    static constexpr float HouseFoot = 0.7f;
    static constexpr float MiddleFoot = 1.1f;
    static constexpr float FarFoot = 1.9f;
};

void BuildCamera(SceneRefs& refs);

}  // namespace game

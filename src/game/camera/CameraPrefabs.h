#pragma once
// The camera's part of the game scene: the orthographic camera with its
// controller, the sky and the failure flash it carries, and the five
// parallax layers with their pieces and the house templates.
namespace game
{

struct SceneRefs;

struct CameraTuning
{
    // 12.8 units of height: one world unit is 100 pixels of the 720 x 1280
    // reference screen, the art's own scale.
    static constexpr float OrthographicSize = 6.4f;
    // The street the background stands on, below the poles' tops.
    static constexpr float StreetY = -4.6f;
};

void BuildCamera(SceneRefs& refs);

}  // namespace game

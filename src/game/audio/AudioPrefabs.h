#pragma once
// The game scene's sound: the mixer controller on the main camera.
namespace game
{

struct SceneRefs;

// Needs refs.mainCamera.
void BuildAudio(SceneRefs& refs);

}  // namespace game

#pragma once
// The tutorial's scene objects: the controller, the guided run's hand and
// the spotlight overlay over the canvas, wired to the menu, the skins shop,
// the slingshot and the camera built before them.
namespace game
{

struct SceneRefs;

void BuildTutorial(SceneRefs& refs);

}  // namespace game

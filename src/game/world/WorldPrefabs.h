#pragma once
// The course's part of the game scene: the templates of the poles, the six
// platforms, the signs and the five items with their animations, the scene's
// first pole under the grounds container, the item and parking containers,
// the lose area and the spawner.
#include <memory>

namespace engine
{
class AnimatorController;
class GameObject;
}  // namespace engine

namespace game
{

struct SceneRefs;

// World units; the camera and the poles measure from these.
struct WorldTuning
{
    // The camera's centre sits this far below the current pole's pivot:
    // negative, so the view's centre is a little above the pole top and the
    // arc, which rises above the poles, stays in view.
    static constexpr float InitialPoleYOffset = -0.5f;
    // The landing sensor's height, centred on the pole top: it reaches into
    // the resting cat's collider, and is thin enough that a cat dropping
    // through the poles after a collapse (collider off until y -1) is
    // clear of it when its collider comes back.
    static constexpr float SensorHeight = 0.3f;
    // The cap the cat stands on.
    static constexpr float PlatformThickness = 0.25f;
    static constexpr float CapFriction = 1.0f;
    // The lose area's height: a falling cat moves about 0.3 per physics step,
    // so a tall box cannot be stepped over.
    static constexpr float LoseAreaHeight = 2.0f;
};

void BuildWorld(SceneRefs& refs);

// The controllers behind the poles' and items' animation contracts.
std::shared_ptr<engine::AnimatorController> MakePlatformController(int widthIndex);
std::shared_ptr<engine::AnimatorController> MakePlatformContainerController();
std::shared_ptr<engine::AnimatorController> MakeItemController(bool isDiamond);

}  // namespace game

#pragma once
// What the game scene's builders hand each other while the scene is built:
// the key objects made by earlier slices. Each subsystem adds the fields it
// needs; nothing here outlives the build (components keep their own
// references, set by the builders, read in Awake).
namespace engine
{
class GameObject;
}

namespace game
{

struct SceneRefs
{
    engine::GameObject* managerObject =
        nullptr;  // GameManager, Player, TemplatesContainer, SharedData
    engine::GameObject* mainCamera = nullptr;  // Camera, CameraScript, MainMixerController
    engine::GameObject* canvas = nullptr;      // the screen-space canvas of the HUD and panels
    engine::GameObject* eventSystem = nullptr;
    engine::GameObject* cat = nullptr;        // the cat's root (rigid body, skin child)
    engine::GameObject* slingshot = nullptr;  // the cat's slingshot, on its own object
    engine::GameObject* world = nullptr;      // grounds, items, signs, lose area
    engine::GameObject* parallax = nullptr;   // ParallaxObjects: the parent of the five layers
    engine::GameObject* actors = nullptr;     // the cat's parent outside the camera's shift
    engine::GameObject* loseArea = nullptr;
};

}  // namespace game

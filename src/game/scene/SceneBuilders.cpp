#include "game/scene/SceneBuilders.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioPrefabs.h"
#include "game/camera/CameraPrefabs.h"
#include "game/ui/UiPrefabs.h"
#include "game/world/WorldPrefabs.h"
#include "game/scene/SceneRefs.h"

namespace game
{
namespace
{
// The camera comes first: the world, the cat and the UI measure from it.
void BuildMainCamera(SceneRefs& refs)
{
    refs.mainCamera = &engine::GameObject::Create("Main Camera");
}
}  // namespace

std::vector<SceneBuilder> GameSceneBuilders()
{
    return {BuildMainCamera, BuildAudio, BuildWorld, BuildCamera, BuildUi};
}

std::vector<SceneBuilder> StartupSceneBuilders()
{
    return {BuildMainCamera, BuildStartupScene};
}

}  // namespace game

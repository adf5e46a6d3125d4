#include "game/scene/SceneBuilders.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioPrefabs.h"
#include "game/camera/CameraPrefabs.h"
#include "game/core/CorePrefabs.h"
#include "game/gameplay/CatPrefabs.h"
#include "game/scene/SceneRefs.h"
#include "game/tutorial/TutorialPrefabs.h"
#include "game/ui/UiPrefabs.h"
#include "game/world/WorldPrefabs.h"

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
    std::vector<SceneBuilder> builders{BuildMainCamera};
    // The sound bank is the slowest part of the load: one slice per stage.
    for (int stage = 0; stage < SoundBankStageCount(); ++stage)
        builders.push_back([stage](SceneRefs& refs) { BuildSoundBankStage(refs, stage); });
    for (SceneBuilder b :
         {BuildAudio, BuildCore, BuildCat, BuildWorld, BuildCamera, BuildUi, BuildTutorial})
        builders.push_back(b);
    return builders;
}

std::vector<SceneBuilder> StartupSceneBuilders()
{
    return {BuildMainCamera, BuildStartupScene};
}

}  // namespace game

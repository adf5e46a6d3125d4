/*
 * Registers the scenes as recipes, each filling a list of slices for the loader to run. The order
 * within a recipe matters: the saved language, then the builders, then the wiring check that
 * closes the build. The builders of one load share a SceneRefs, through which later ones reach
 * objects made earlier.
 */
#include "game/scene/GameScene.h"

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "game/scene/SceneBuilders.h"
#include "game/scene/SceneRefs.h"
#include "game/scene/SceneWiring.h"
#include "game/services/LanguageChoice.h"

namespace game
{
namespace
{
void GameSceneRecipe(std::vector<engine::SceneSlice>& slices)
{
    // One slice per subsystem keeps each background-load frame short.
    auto refs = std::make_shared<SceneRefs>();
    // Before any text is made: the language the player picked.
    slices.push_back([] { LanguageChoice::ApplySaved(); });
    // Each slice holds its own shared pointer, so the refs outlive this function.
    for (SceneBuilder builder : GameSceneBuilders())
        slices.push_back([refs, builder] { builder(*refs); });
    slices.push_back([] { SceneWiring::Finish(); });
}

void StartupRecipe(std::vector<engine::SceneSlice>& slices)
{
    auto refs = std::make_shared<SceneRefs>();
    slices.push_back([] { LanguageChoice::ApplySaved(); });
    for (SceneBuilder builder : StartupSceneBuilders())
        slices.push_back([refs, builder] { builder(*refs); });
    slices.push_back([] { SceneWiring::Finish(); });
}
}  // namespace

void RegisterScenes()
{
    // Cleared first so that a repeated call, one per Harness, does not add the scenes twice.
    engine::SceneManager::ClearBuild();
    engine::SceneManager::AddToBuild("Startup", StartupRecipe);
    engine::SceneManager::AddToBuild("GameScene", GameSceneRecipe);
    engine::SceneManager::AddToBuild("Menu", GameSceneRecipe);
}

}  // namespace game

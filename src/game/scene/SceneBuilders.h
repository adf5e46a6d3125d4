#pragma once
// The builder functions of each subsystem, in the order the scenes run them.
#include <functional>
#include <vector>

namespace game
{

struct SceneRefs;
using SceneBuilder = std::function<void(SceneRefs&)>;

std::vector<SceneBuilder> GameSceneBuilders();
std::vector<SceneBuilder> StartupSceneBuilders();

}  // namespace game

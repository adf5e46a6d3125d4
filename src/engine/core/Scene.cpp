/*
 * Scene answers queries by walking its object list, while SceneManager keeps nothing itself and
 * passes each call to the single Engine. Loads are requests to that engine, by build index.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine
{

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> roots;
    // Destroyed objects can still be in the list, so they are filtered out here and in Find.
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->isDestroyed())
            roots.push_back(o.get());
    return roots;
}

// A linear search that returns the first match in list order, or null. Names must match in full: a
// copy called "Cat(Clone)" is not found as "Cat".
GameObject* Scene::Find(const std::string& name, bool includeInactive) const
{
    for (const auto& o : objects_)
        if (o->name() == name && !o->isDestroyed() && (includeInactive || o->activeInHierarchy()))
            return o.get();
    return nullptr;
}

int SceneManager::AddToBuild(const std::string& name, SceneRecipe recipe)
{
    return Engine::Instance().AddToBuild(name, std::move(recipe));
}

int SceneManager::sceneCountInBuildSettings()
{
    return Engine::Instance().sceneCount();
}
void SceneManager::ClearBuild()
{
    Engine::Instance().ClearBuild();
}

void SceneManager::LoadScene(const std::string& name)
{
    // The name is turned into a build index first, so both overloads end in the same request.
    Engine::Instance().RequestLoad(Engine::Instance().BuildIndexOf(name));
}

void SceneManager::LoadScene(int buildIndex)
{
    Engine::Instance().RequestLoad(buildIndex);
}

// Unlike LoadScene, hands back the operation so that the caller can follow the load.
AsyncOperation& SceneManager::LoadSceneAsync(const std::string& name)
{
    return Engine::Instance().RequestLoadAsync(Engine::Instance().BuildIndexOf(name));
}

AsyncOperation& SceneManager::LoadSceneAsync(int buildIndex)
{
    return Engine::Instance().RequestLoadAsync(buildIndex);
}

void SceneManager::SetLoadBudget(double seconds)
{
    Engine::Instance().SetLoadBudget(seconds);
}

Scene& SceneManager::GetActiveScene()
{
    return Engine::Instance().activeScene();
}

// Returns the engine's own event by reference; bind it to a reference to subscribe.
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded()
{
    return Engine::Instance().sceneLoaded();
}

}  // namespace engine

#pragma once
// Scenes own their objects. A scene is built from a recipe of slices so that
// it can be loaded in the background, a few slices per frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine
{

class GameObject;
class Component;

class Scene
{
public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* Find(const std::string& name, bool includeInactive = false) const;

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

using SceneSlice = std::function<void()>;
// Fills the list of slices that build a scene; each slice creates objects
// with GameObject::Create and runs in one frame of an asynchronous load.
using SceneRecipe = std::function<void(std::vector<SceneSlice>&)>;

enum class LoadSceneMode
{
    Single
};

class AsyncOperation
{
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class Engine;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
};

class SceneManager
{
public:
    // Registers a scene in the build order; returns its build index.
    static int AddToBuild(const std::string& name, SceneRecipe recipe);
    static int sceneCountInBuildSettings();
    static void ClearBuild();

    // Replaces the active scene at the end of this frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // Builds the scene's slices over frames: as many as fit in the load budget,
    // at least one; progress stops at 0.9 until activation is allowed.
    static AsyncOperation& LoadSceneAsync(const std::string& name);
    static AsyncOperation& LoadSceneAsync(int buildIndex);
    // Seconds of slices a frame may run; 0 (the default) runs one slice a frame.
    static void SetLoadBudget(double seconds);
    static Scene& GetActiveScene();

    static Event<Scene&, LoadSceneMode>& sceneLoaded();
};

}  // namespace engine

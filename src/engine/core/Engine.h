#pragma once
// The frame loop and the registry of live components, routines and scenes.
//
// Frame order of one Frame() call:
//  1. systems' PreFrame (input events);
//  2. fixed steps while the scaled-time accumulator holds a fixed step:
//     FixedUpdate everywhere, then systems' FixedStep (physics, triggers);
//  3. Start for components new this frame, then Update;
//  4. routines resume;
//  5. LateUpdate;
//  6. systems' Render (world, UI, overlays; audio mixing);
//  7. end-of-frame routines; deferred destroys; pending scene loads;
//     systems' PostFrame.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/StepList.h"

namespace engine
{

class Component;
class GameObject;

// A subsystem hooked into the frame (physics, renderer, input, audio).
class EngineSystem
{
public:
    virtual ~EngineSystem() = default;
    virtual void PreFrame() {}
    virtual void FixedStep() {}
    virtual void Render() {}
    virtual void PostFrame() {}
    // Lower runs first within a phase.
    virtual int order() const { return 0; }
};

class Engine
{
public:
    static Engine& Instance();

    // Runs one frame of `unscaledDt` seconds.
    void Frame(double unscaledDt);
    // Destroys every scene, routine and component; time starts over. For
    // tests and for shutdown.
    void Reset();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    void SendApplicationFocus(bool hasFocus);
    void SendApplicationQuit();

    // The scene new objects go into: the one being built, else the active one.
    Scene& currentScene();
    Scene& activeScene();
    Scene& persistentScene() { return *persistent_; }
    // The scenes searches look in: the one being built while it is built,
    // else the active one; and the persistent one. Absent entries are null;
    // no allocation, so finders may run every frame.
    std::array<Scene*, 3> LoadedScenes();

    // Opens a build scope: Awake/OnEnable of components created inside run
    // when the outermost scope closes, after the whole tree exists.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);
    int activeRoutineCount() const;

    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);

    // Scene loading (SceneManager forwards here).
    int AddToBuild(const std::string& name, SceneRecipe recipe);
    int sceneCount() const { return static_cast<int>(build_.size()); }
    void ClearBuild() { build_.clear(); }
    int BuildIndexOf(const std::string& name) const;
    void RequestLoad(int buildIndex);
    AsyncOperation& RequestLoadAsync(int buildIndex);
    void SetLoadBudget(double seconds) { loadBudget_ = seconds > 0.0 ? seconds : 0.0; }
    double loadBudget() const { return loadBudget_; }
    // Slices of a background load the last frame ran (0: none under way).
    int loadSlicesLastFrame() const { return loadSlicesLastFrame_; }
    // The next frame runs exactly `slices` slices of a background load,
    // whatever the budget says (a replay repeats what a window's frame did).
    void SetNextLoadSlices(int slices) { nextLoadSlices_ = slices; }
    // A scene load is requested or under way.
    bool loading() const { return pendingLoad_ >= 0 || async_ != nullptr; }
    Event<Scene&, LoadSceneMode>& sceneLoaded() { return sceneLoaded_; }
    void MoveToPersistent(GameObject& root);

    // A started component gets Start again at the next start pass, as a new
    // one would (a pooled copy handed out again); nothing for one not started.
    void StartAgain(Component& c);

    // Component lifecycle plumbing used by GameObject.
    void OnComponentAttached(Component& c);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);

private:
    Engine();
    struct RoutineEntry
    {
        std::uint64_t id;
        Component* owner;
        Routine::Handle top;
        bool stopped;
        bool running;
    };
    struct BuildEntry
    {
        std::string name;
        SceneRecipe recipe;
    };
    struct AsyncLoad
    {
        std::unique_ptr<Scene> scene;
        std::vector<SceneSlice> slices;
        std::size_t next = 0;
        std::unique_ptr<AsyncOperation> op;
    };

    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunLateUpdates();
    void ResumeRoutines(bool endOfFrame);
    bool IsReady(const Routine::promise_type& p, bool endOfFrame) const;
    void ResumeEntry(std::size_t index);
    void CompactRoutines();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void ForgetPending(const GameObject& o);
    void DestroyComponentNow(Component& c);
    void DisableForDestroy(Component& c);
    void ForgetDestroyed(Component& c);
    void CompactComponents();
    void JoinSteps(Component& c);
    void LeaveSteps(Component& c);
    void ProcessLoads();
    void StepAsyncLoad();
    void ActivateScene(std::unique_ptr<Scene> scene);
    void UnloadScene(Scene& scene);
    void FlushAwake(Scene& scene);
    // Wakes the pending components `isReady` picks, in creation order; the rest keep waiting.
    void WakePending(const std::function<bool(const Component&)>& isReady);

    std::vector<EngineSystem*> systems_;
    std::vector<Component*> components_;  // registered, in activation order
    std::uint64_t nextOrder_ = 1;
    StepList fixedUpdaters_;
    StepList updaters_;
    StepList lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<Component*> pendingAwake_;
    std::vector<RoutineEntry> routines_;
    std::uint64_t nextRoutineId_ = 1;
    int routinePass_ = 0;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<GameObject*> destroyObjectBatch_;
    std::vector<Component*> destroyComponentBatch_;
    std::vector<GameObject*> destroySubtree_;  // DestroyNow's list, kept
    bool destroyingSubtree_ = false;
    int buildDepth_ = 0;
    bool componentsDirty_ = false;  // components_ holds a null to compact

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::vector<BuildEntry> build_;
    int pendingLoad_ = -1;
    std::unique_ptr<AsyncLoad> async_;
    double loadBudget_ = 0.0;  // seconds of slices per frame; 0: one slice
    int loadSlicesLastFrame_ = 0;
    int nextLoadSlices_ = 0;
    std::vector<std::unique_ptr<AsyncOperation>> finishedOps_;
    Event<Scene&, LoadSceneMode> sceneLoaded_;
};

}  // namespace engine

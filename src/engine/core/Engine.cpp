/*
 * Runs the frame loop and owns the scenes, the running routines and the lists of live components.
 * Components enter through OnComponentAttached, wake in ActivateComponent, wait in pendingStart_
 * for their Start and then take the frame's steps until disabled. Destroys and scene loads are
 * only noted when requested and carried out near the end of Frame, after game code and rendering.
 * Game code may add or destroy things while a list is being walked, so loops go by index or over a
 * swapped-out batch, and removed entries are set to null or marked first and erased later.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine
{

Engine& Engine::Instance()
{
    static Engine engine;
    return engine;
}

Engine::Engine()
    : fixedUpdaters_(&Component::skipFixedUpdate_, &Component::FixedUpdate),
      updaters_(&Component::skipUpdate_, &Component::Update),
      lateUpdaters_(&Component::skipLateUpdate_, &Component::LateUpdate),
      active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1))
{
    // Marked loaded, so components attached before the first scene load wake at once instead of
    // waiting as pending.
    active_->loaded_ = true;
    persistent_->loaded_ = true;
    components_.reserve(1024);
    fixedUpdaters_.Reserve(256);
    updaters_.Reserve(256);
    lateUpdaters_.Reserve(256);
    pendingStart_.reserve(256);
    startBatch_.reserve(256);
    routines_.reserve(256);
    // Room for a frame's destroys, so the first one in play grows nothing.
    destroyObjects_.reserve(64);
    destroyComponents_.reserve(64);
    destroyObjectBatch_.reserve(64);
    destroyComponentBatch_.reserve(64);
    destroySubtree_.reserve(64);
}

// ---- frame ---------------------------------------------------------------

void Engine::Frame(double unscaledDt)
{
    Time::BeginFrame(unscaledDt);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PreFrame();
    // Before the fixed steps, so that what was enabled since the last frame has had its Start
    // before its first step.
    RunStarts();
    RunFixedSteps();
    // Once more for components that came up during the fixed steps, ahead of their first Update.
    RunStarts();
    RunUpdates();
    ResumeRoutines(false);
    RunLateUpdates();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
    // Routines waiting for the end of the frame go on only after the systems have rendered.
    ResumeRoutines(true);
    // Objects whose destroy was requested during this frame stay usable up to here.
    ProcessDestroys();
    // After the destroys, so a new scene replaces one whose requested destroys are already done.
    ProcessLoads();
    CompactRoutines();
    CompactComponents();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PostFrame();
}

void Engine::RunStarts()
{
    // Start may create components that need their own Start this frame.
    while (!pendingStart_.empty())
    {
        startBatch_.swap(pendingStart_);
        for (Component* c : startBatch_)
        {
            // One that is inactive now is dropped, since ActivateComponent queues it again when it
            // is next enabled. Being disabled and enabled before its Start can list a component
            // twice; started_ keeps the second entry from running.
            if (!c || c->started_ || !c->isActiveAndEnabled())
                continue;
            c->started_ = true;
            c->Start();
        }
        // The emptied batch keeps its capacity and becomes the request list at the next swap.
        startBatch_.clear();
    }
}

// Lets a component have its Start once more. One that has not started yet needs nothing, as its
// first Start is still to come.
void Engine::StartAgain(Component& c)
{
    if (!c.started_ || c.destroyed_)
        return;
    c.started_ = false;
    // An inactive one is queued when it is next enabled.
    if (c.enableCalled_)
        pendingStart_.push_back(&c);
}

void Engine::RunFixedSteps()
{
    // Can be zero when too little time has passed for a step, or several after a long frame.
    const int steps = Time::TakeFixedSteps();
    for (int s = 0; s < steps; ++s)
    {
        Time::BeginFixedStep();
        fixedUpdaters_.Run();
        // Systems step after the components, so they work with what this step's FixedUpdate calls
        // have just set.
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep();
        Time::EndFixedStep();
    }
}

void Engine::RunUpdates()
{
    updaters_.Run();
}

void Engine::RunLateUpdates()
{
    lateUpdaters_.Run();
}

// A component takes the frame's steps while its OnEnable stands.
void Engine::JoinSteps(Component& c)
{
    fixedUpdaters_.Add(c);
    updaters_.Add(c);
    lateUpdaters_.Add(c);
}

void Engine::LeaveSteps(Component& c)
{
    fixedUpdaters_.Remove(c);
    updaters_.Remove(c);
    lateUpdaters_.Remove(c);
}

// ---- systems and application events -------------------------------------

void Engine::AddSystem(EngineSystem* system)
{
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end())
        return;
    systems_.push_back(system);
    // The sort is stable: systems of equal order run in the order they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

void Engine::RemoveSystem(EngineSystem* system)
{
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::SendApplicationFocus(bool hasFocus)
{
    // The size is read again each round, as a handler may add components; slots of destroyed ones
    // stay null until CompactComponents.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled())
            c->OnApplicationFocus(hasFocus);
}

void Engine::SendApplicationQuit()
{
    // Unlike the focus event, this also reaches disabled components, provided they were active at
    // least once and so are in the list.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && !c->destroyed_)
            c->OnApplicationQuit();
}

// ---- lifecycle -----------------------------------------------------------

void Engine::OnComponentAttached(Component& c)
{
    Scene* scene = c.gameObject_->scene();
    // While a tree is being built, Awake would see it half made, so the component waits for
    // EndBuild or FlushAwake. Outside a build, one on an inactive object is not queued at all: its
    // Awake comes with its first activation.
    if (buildDepth_ > 0 || (scene && !scene->loaded_))
    {
        c.pendingAwake_ = true;
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.gameObject_->activeInHierarchy())
        ActivateComponent(c);
}

// Brings a component as far up as its state allows: registered and awake once in its life, then
// enabled whenever it may be. Calling it again does no harm, since each stage is guarded by its
// own flag.
void Engine::ActivateComponent(Component& c)
{
    if (c.pendingAwake_ || c.destroyed_)
        return;
    if (!c.registered_)
    {
        c.registered_ = true;
        // Given once, so a component that is disabled and enabled again keeps its number.
        c.order_ = nextOrder_++;
        components_.push_back(&c);
    }
    if (!c.awoken_)
    {
        // Set before the call, so an Awake that leads back here does not run a second time.
        c.awoken_ = true;
        c.Awake();
    }
    // Tested after Awake, which may have disabled the component or deactivated its object.
    if (c.enabled_ && !c.enableCalled_ && c.gameObject_->activeInHierarchy() && !c.destroyed_)
    {
        c.enableCalled_ = true;
        JoinSteps(c);
        c.OnEnable();
        // OnEnable may have disabled it again; RunStarts checks for that before calling Start.
        if (!c.started_)
            pendingStart_.push_back(&c);
    }
}

// Ends the enabled state after the component or its object was switched off. Disabling just the
// component leaves its routines running, because its object is still active.
void Engine::DeactivateComponent(Component& c)
{
    if (!c.gameObject_->activeInHierarchy())
        StopRoutinesOf(&c);  // routines end with their object's activity
    if (c.enableCalled_)
    {
        // Cleared first, so an OnDisable that leads back here is not called twice.
        c.enableCalled_ = false;
        LeaveSteps(c);
        c.OnDisable();
    }
}

void Engine::EndBuild()
{
    // Build scopes nest, and only the end of the outermost one wakes anything.
    if (--buildDepth_ > 0)
        return;
    // Brings the depth back from -1 when a scope ends after Reset has already set it to zero.
    buildDepth_ = 0;
    // Only components of loaded scenes wake now; a background load waits.
    WakePending(
        [](const Component& c)
        {
            const Scene* s = c.gameObject_->scene();
            return !s || s->loaded_;
        });
}

void Engine::FlushAwake(Scene& scene)
{
    WakePending([&scene](const Component& c) { return c.gameObject_->scene() == &scene; });
}

// Splits the pending components by the test and wakes those that pass, in the order they were
// attached. The ready ones are in a list of their own because an Awake may attach more components
// and so change pendingAwake_.
void Engine::WakePending(const std::function<bool(const Component&)>& isReady)
{
    std::vector<Component*> ready;
    std::vector<Component*> waiting;
    for (Component* c : pendingAwake_) (isReady(*c) ? ready : waiting).push_back(c);
    pendingAwake_ = std::move(waiting);
    // All leave the pending state first: the tree is whole when the first Awake runs.
    for (Component* c : ready) c->pendingAwake_ = false;
    for (Component* c : ready)
        if (c->gameObject_->activeInHierarchy() && !c->destroyed_)
            ActivateComponent(*c);
}

// ---- destroy -------------------------------------------------------------

void Engine::RequestDestroy(GameObject& object)
{
    if (object.destroyed_)
        return;
    // The object is not marked as destroyed here, so a second request in the same frame lists it
    // again; ProcessDestroys sorts that out.
    destroyObjects_.push_back(&object);
}

void Engine::RequestDestroy(Component& component)
{
    if (component.destroyed_)
        return;
    destroyComponents_.push_back(&component);
}

void Engine::ProcessDestroys()
{
    // OnDestroy may request more destroys; they run in this same pass.
    // The batches swap with the request lists and keep their capacity, so a
    // frame that destroys something allocates nothing for the lists.
    while (!destroyObjects_.empty() || !destroyComponents_.empty())
    {
        // Components go before objects. Entries that become void during the loop are set to null
        // in place, which keeps the loop valid.
        destroyComponentBatch_.swap(destroyComponents_);
        for (Component* c : destroyComponentBatch_)
            if (c && !c->destroyed_ && !c->gameObject_->destroyed_)
                DestroyComponentNow(*c);
        destroyComponentBatch_.clear();
        destroyObjectBatch_.swap(destroyObjects_);
        for (GameObject* o : destroyObjectBatch_)
        {
            // The same object may be listed twice; one that went with a listed
            // parent is null (ForgetPending).
            if (!o)
                continue;
            bool alive = false;
            // Looks for the object in its scene's list, to destroy only what the scene still owns.
            for (const auto& owned : o->scene()->objects_) alive = alive || owned.get() == o;
            if (alive && !o->destroyed_)
                DestroyNow(*o);
        }
        destroyObjectBatch_.clear();
    }
}

// The first half of a destroy: OnDisable and the routines end. Every
// component of a destroyed tree goes through this before any OnDestroy.
void Engine::DisableForDestroy(Component& c)
{
    if (c.enableCalled_)
    {
        c.enableCalled_ = false;
        LeaveSteps(c);
        c.OnDisable();
    }
    // Stopped even though the object may still be active, where DeactivateComponent would let them
    // go on.
    StopRoutinesOf(&c);
}

// The second half: OnDestroy, and the engine's lists let go of it.
void Engine::ForgetDestroyed(Component& c)
{
    c.destroyed_ = true;
    ++GameObject::treeVersion_;
    // A component that never woke gets no OnDestroy, so the two calls come in pairs.
    if (c.awoken_)
        c.OnDestroy();
    if (c.registered_)
    {
        // Set to null instead of erased, because a loop may be walking this list by index;
        // CompactComponents closes the gaps.
        std::replace(components_.begin(), components_.end(), &c, static_cast<Component*>(nullptr));
        componentsDirty_ = true;
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    // Erased outright, as WakePending does not look for null entries.
    std::erase(pendingAwake_, &c);
}

void Engine::DestroyComponentNow(Component& c)
{
    DisableForDestroy(c);
    ForgetDestroyed(c);
    // The object keeps a plain pointer to its layout component, which must not outlive it.
    if (c.gameObject_->layoutRect_ == &c)
        c.gameObject_->layoutRect_ = nullptr;
    for (auto* pending : {&destroyComponents_, &destroyComponentBatch_})
        std::replace(pending->begin(), pending->end(), &c, static_cast<Component*>(nullptr));
    auto& list = c.gameObject_->components_;
    // The object owns the component, so this frees it: nothing may use c afterwards.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; }),
        list.end());
}

// Destroys an object and everything under it in three rounds: disable all of it, run each
// OnDestroy, then free the objects. Nothing in the tree is freed before the last round, so an
// OnDestroy can still reach its parent, children and sibling components.
void Engine::DestroyNow(GameObject& root)
{
    // The engine's kept list unless a destroy is already using it.
    std::vector<GameObject*> own;
    // An OnDestroy may set off another destroy at once; that one must not overwrite the list this
    // one is walking.
    std::vector<GameObject*>& subtree = destroyingSubtree_ ? own : destroySubtree_;
    const bool kept = !destroyingSubtree_;
    destroyingSubtree_ = true;
    subtree.clear();
    subtree.push_back(&root);
    // Goes by index because the list grows as it is read. For A with children B and C, and D under
    // B, the order is A, B, C, D.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.children_)
            subtree.push_back(&child->gameObject());
    ++GameObject::treeVersion_;
    for (GameObject* o : subtree)
    {
        o->destroyed_ = true;
        for (auto& c : o->components_) DisableForDestroy(*c);
    }
    for (GameObject* o : subtree)
        for (auto& c : o->components_) ForgetDestroyed(*c);
    // Only the root has a parent that lives on, so only it has to be taken out of a child list.
    root.transform_.DetachFromParent();
    for (GameObject* o : subtree)
    {
        ForgetPending(*o);
        // Looked up for each object, since a tree may hold objects of more than one scene.
        auto& list = o->scene_->objects_;
        auto it =
            std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
        if (it != list.end())
        {
            // Taken out of the list first, so the object is freed at the end of this block, with
            // the scene's list already in order and its links to other freed objects cut.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            list.erase(it);
            doomed->transform_.children_.clear();
            doomed->transform_.parent_ = nullptr;
        }
    }
    if (kept)
    {
        subtree.clear();
        destroyingSubtree_ = false;
    }
}

// Requests for an object about to be freed, or for its components, still
// waiting in this frame's lists: cleared, so that nothing reads them after.
void Engine::ForgetPending(const GameObject& o)
{
    for (auto* list : {&destroyObjects_, &destroyObjectBatch_})
        std::replace(list->begin(), list->end(), const_cast<GameObject*>(&o),
                     static_cast<GameObject*>(nullptr));
    for (auto* list : {&destroyComponents_, &destroyComponentBatch_})
        for (Component*& c : *list)
            if (c && c->gameObject_ == &o)
                c = nullptr;
}

void Engine::CompactComponents()
{
    if (!componentsDirty_)
        return;
    componentsDirty_ = false;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                      components_.end());
}

// ---- routines ------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine)
{
    // From here on the engine owns the coroutine and must destroy it on each way out that does not
    // store it.
    Routine::Handle h = routine.release();
    if (!h)
        return {};
    if (owner && (!owner->gameObject().activeInHierarchy() || owner->destroyed_))
    {
        Log::Warning("StartCoroutine on inactive object \"" + owner->name() + "\" ignored");
        h.destroy();
        return {};
    }
    const std::uint64_t id = nextRoutineId_++;
    routines_.push_back({id, owner, h, false, false});
    // Runs it up to its first wait before returning, so a routine without waits is already
    // finished when the caller gets the handle.
    ResumeEntry(routines_.size() - 1);
    return {id};
}

void Engine::ResumeEntry(std::size_t index)
{
    Routine::Handle top = routines_[index].top;
    // A routine waiting for another holds it as its child; only the innermost one can be resumed.
    Routine::Handle leaf = top;
    while (leaf.promise().child) leaf = leaf.promise().child;
    // Keeps CompactRoutines from destroying a coroutine that is still on the call stack.
    routines_[index].running = true;
    leaf.resume();
    // `routines_` may have grown while the routine ran: index again.
    routines_[index].running = false;
    if (top.done())
        routines_[index].stopped = true;
}

void Engine::StopRoutine(RoutineHandle handle)
{
    // Marks only, because a routine may stop itself while it runs. CompactRoutines frees it later;
    // an unknown id changes nothing.
    for (auto& r : routines_)
        if (r.id == handle.id)
            r.stopped = true;
}

void Engine::StopRoutinesOf(const Component* owner)
{
    for (auto& r : routines_)
        if (r.owner == owner)
            r.stopped = true;
}

int Engine::activeRoutineCount() const
{
    int n = 0;
    for (const auto& r : routines_) n += r.stopped ? 0 : 1;
    return n;
}

// Tells whether a routine's wait is over. Timed and predicate waits also need a later frame than
// the one they began in, so even a wait of zero seconds lasts until the next frame.
bool Engine::IsReady(const Routine::promise_type& p, bool endOfFrame) const
{
    const int frame = Time::frameCount();
    if (endOfFrame)
        return p.wait == WaitKind::EndOfFrame && p.waitPass < Routine::currentPass();
    switch (p.wait)
    {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return frame > p.waitFrame;
        case WaitKind::Seconds:
            return frame > p.waitFrame && Time::timeAsDouble() >= p.until;
        case WaitKind::Realtime:
            return frame > p.waitFrame && Time::unscaledTimeAsDouble() >= p.until;
        case WaitKind::Until:
            // Without a predicate, Until and While both last just to the next frame.
            return frame > p.waitFrame && (!p.predicate || p.predicate());
        case WaitKind::While:
            return frame > p.waitFrame && !(p.predicate && p.predicate());
        case WaitKind::EndOfFrame:
        case WaitKind::Child:
            return false;
    }
    return false;
}

void Engine::ResumeRoutines(bool endOfFrame)
{
    Routine::AdvancePass();
    // Fixed before the loop: a routine started meanwhile has already run to its first wait and is
    // not looked at in this pass.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Tested at its turn, as a routine resumed earlier in this pass may have stopped this one.
        if (routines_[i].stopped)
            continue;
        Routine::Handle leaf = routines_[i].top;
        while (leaf.promise().child) leaf = leaf.promise().child;
        if (IsReady(leaf.promise(), endOfFrame))
            ResumeEntry(i);
    }
}

void Engine::CompactRoutines()
{
    // The test also frees the coroutine; remove_if asks once for each entry, so none is freed
    // twice.
    auto it = std::remove_if(routines_.begin(), routines_.end(),
                             [](RoutineEntry& r)
                             {
                                 if (!r.stopped || r.running)
                                     return false;
                                 r.top.destroy();
                                 return true;
                             });
    routines_.erase(it, routines_.end());
}

// ---- scenes --------------------------------------------------------------

Scene& Engine::currentScene()
{
    // While slices run, this is the scene under construction; activeScene still gives the outgoing
    // one.
    return building_ ? *building_ : *active_;
}
Scene& Engine::activeScene()
{
    return *active_;
}

// Lists the scenes in search order. One of the first two slots is null in either case, so callers
// must pass over null.
std::array<Scene*, 3> Engine::LoadedScenes()
{
    // While a scene is built, the outgoing one is not searched: it is about
    // to be unloaded, and whatever a builder found there would dangle. The
    // scene being built comes first: its slices find what earlier slices made.
    if (building_)
        return {building_, nullptr, persistent_.get()};
    return {nullptr, active_.get(), persistent_.get()};
}

void Engine::MoveToPersistent(GameObject& root)
{
    if (root.scene_ == persistent_.get())
        return;
    // Takes the children along. What is moved survives scene changes, since ActivateScene unloads
    // just the active scene.
    root.MoveSubtreeTo(persistent_.get());
}

int Engine::AddToBuild(const std::string& name, SceneRecipe recipe)
{
    build_.push_back({name, std::move(recipe)});
    return static_cast<int>(build_.size()) - 1;
}

int Engine::BuildIndexOf(const std::string& name) const
{
    // With two scenes of the same name, the one added first is found; -1 means there is none.
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void Engine::RequestLoad(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= sceneCount())
    {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Only noted: ProcessLoads does the work near the end of the frame, and the last valid request
    // made before then wins.
    pendingLoad_ = buildIndex;
}

AsyncOperation& Engine::RequestLoadAsync(int buildIndex)
{
    auto load = std::make_unique<AsyncLoad>();
    load->op = std::make_unique<AsyncOperation>();
    AsyncOperation& op = *load->op;
    if (buildIndex < 0 || buildIndex >= sceneCount())
    {
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
        load->op->done_ = true;
        // A bad index still gives the caller an operation, already done, and it is kept so that
        // the reference stays valid.
        finishedOps_.push_back(std::move(load->op));
        return op;
    }
    load->scene =
        std::make_unique<Scene>(build_[static_cast<std::size_t>(buildIndex)].name, buildIndex);
    // The recipe only lists the slices here; they run later, in StepAsyncLoad.
    build_[static_cast<std::size_t>(buildIndex)].recipe(load->slices);
    if (async_ && async_->op)
        finishedOps_.push_back(std::move(async_->op));
    async_ = std::move(load);
    return op;
}

void Engine::ProcessLoads()
{
    loadSlicesLastFrame_ = 0;
    if (async_)
        StepAsyncLoad();
    if (pendingLoad_ < 0)
        return;
    const int index = pendingLoad_;
    // Cleared before building, so a load requested by a slice or an Awake stands for the next
    // frame.
    pendingLoad_ = -1;
    auto scene = std::make_unique<Scene>(build_[static_cast<std::size_t>(index)].name, index);
    std::vector<SceneSlice> slices;
    build_[static_cast<std::size_t>(index)].recipe(slices);
    building_ = scene.get();
    // All slices run in this one frame. The scene is not marked loaded yet, so its components wait
    // as pending until ActivateScene.
    for (auto& slice : slices) slice();
    building_ = nullptr;
    ActivateScene(std::move(scene));
}

void Engine::StepAsyncLoad()
{
    AsyncLoad& load = *async_;
    // Slices fill the frame's budget, so a window keeps drawing and taking
    // events while the load takes as few frames as it can; at least one runs.
    // Without a budget (headless runs: repeatable), one slice a frame.
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double>(loadBudget_);
    // A slice count set for this step overrides the time budget, and is used up here.
    const int given = nextLoadSlices_;
    nextLoadSlices_ = 0;
    int ran = 0;
    building_ = load.scene.get();
    while (load.next < load.slices.size())
    {
        load.slices[load.next++]();
        ++ran;
        // With 3 slices given, exactly 3 run if that many are left; with a budget of 0.008 they
        // run until 8 ms have passed; with neither, one runs.
        if (given > 0 ? ran >= given
                      : loadBudget_ <= 0.0 || std::chrono::steady_clock::now() - start >= budget)
            break;
    }
    building_ = nullptr;
    loadSlicesLastFrame_ = ran;
    const float total = static_cast<float>(std::max<std::size_t>(1, load.slices.size()));
    // Building fills the first 0.9: after 5 of 10 slices this is 0.45. It stays at 0.9 while
    // activation is held back, and 1 comes with the switch.
    load.op->progress_ = 0.9f * static_cast<float>(load.next) / total;
    if (load.next < load.slices.size() || !load.op->allowActivation_)
        return;
    // Taken out of async_ before the switch, because an Awake in the new scene may request another
    // load and so fill async_ again.
    std::unique_ptr<AsyncLoad> finished = std::move(async_);
    finished->op->progress_ = 1.0f;
    finished->op->done_ = true;
    finishedOps_.push_back(std::move(finished->op));
    ActivateScene(std::move(finished->scene));
}

// Replaces the active scene. The old one is torn down first, while active_ still points to it, and
// listeners hear of the new one after its Awake and OnEnable calls but before any Start, which
// waits for the next frame.
void Engine::ActivateScene(std::unique_ptr<Scene> scene)
{
    UnloadScene(*active_);
    active_ = std::move(scene);
    // Set before the flush, so components that an Awake attaches wake at once instead of joining
    // the pending list.
    active_->loaded_ = true;
    FlushAwake(*active_);
    sceneLoaded_.Invoke(*active_, LoadSceneMode::Single);
}

void Engine::UnloadScene(Scene& scene)
{
    for (GameObject* root : scene.GetRootGameObjects()) DestroyNow(*root);
    // Objects left over (parented across scenes) go too.
    while (!scene.objects_.empty()) DestroyNow(*scene.objects_.back());
    CompactComponents();
}

// Takes the engine back to an empty untitled scene. The registered systems stay, and routine ids
// go on counting, so a handle from before cannot match a routine started later.
void Engine::Reset()
{
    // First, while the lists are still whole, since the OnDisable and OnDestroy calls made here
    // may use the engine.
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    async_.reset();
    for (auto& r : routines_) r.stopped = true;
    // Destroys the stopped coroutines; clearing the list alone would drop their handles without
    // freeing them.
    CompactRoutines();
    routines_.clear();
    pendingStart_.clear();
    pendingAwake_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    components_.clear();
    componentsDirty_ = false;
    fixedUpdaters_.Clear();
    updaters_.Clear();
    lateUpdaters_.Clear();
    finishedOps_.clear();
    pendingLoad_ = -1;
    loadBudget_ = 0.0;
    buildDepth_ = 0;
    building_ = nullptr;
    build_.clear();
    sceneLoaded_.RemoveAllListeners();
    // The active scene is replaced by a new one, while the persistent scene was only emptied and
    // is used again.
    active_ = std::make_unique<Scene>("Untitled", -1);
    active_->loaded_ = true;
    Time::Reset();
}

}  // namespace engine

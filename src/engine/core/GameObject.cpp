/*
 * Builds the tree of scene objects, passes activity down it and moves subtrees between scenes. The
 * scene's list owns each object and the object owns its components, while parent and child
 * pointers only refer. SetActive and OnParentChanged both end in RefreshActive, which combines the
 * parent's state with the object's own flag and tells Engine about the components of objects whose
 * result changed. The Destroy functions only pass a request to Engine.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine
{

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), transform_(*this)
{
}

GameObject::~GameObject()
{
    HandleTable::Release(handleId_);
}

void GameObject::Renew()
{
    // The new id must be stored: Release ignores an outdated one, so the destructor would never
    // give the slot back.
    handleId_ = HandleTable::Renew(handleId_);
    for (auto& c : components_) c->handleId_ = HandleTable::Renew(c->handleId_);
    for (Transform* child : transform_.children_) child->gameObject().Renew();
}

GameObject& GameObject::Create(std::string name, Transform* parent)
{
    Scene& scene = parent ? *parent->gameObject().scene() : Engine::Instance().currentScene();
    // The constructor is private, so std::make_unique could not call it.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
    GameObject& go = *owned;
    scene.objects_.push_back(std::move(owned));
    ++treeVersion_;
    if (parent)
    {
        go.transform_.parent_ = parent;
        parent->children_.push_back(&go.transform_);
        // activeSelf_ starts true, so the parent's state alone decides, and there are no
        // components yet to notify.
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c.gameObject_ = this;
    if (c.isLayoutRect() && !layoutRect())
        layoutRect_ = &c;
    components_.push_back(std::move(component));
    ++treeVersion_;
    Engine::Instance().OnComponentAttached(c);
}

void GameObject::SetActive(bool value)
{
    if (activeSelf_ == value || destroyed_)
        return;
    activeSelf_ = value;
    const Transform* p = transform_.parent();
    // Under an inactive parent only the flag changes: the result stays false and RefreshActive
    // returns early.
    RefreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive)
{
    const bool now = parentActive && activeSelf_;
    // Children depend on this object only through activeInHierarchy_, so an unchanged result ends
    // the walk here.
    if (now == activeInHierarchy_)
        return;
    // Set before the callbacks, so that code they run already reads the new state.
    activeInHierarchy_ = now;
    Engine& engine = Engine::Instance();
    // Index loops: a callback may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i)
    {
        Component& c = *components_[i];
        if (now)
            engine.ActivateComponent(c);
        else
            engine.DeactivateComponent(c);
    }
    for (std::size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->gameObject().RefreshActive(now);
}

void GameObject::OnParentChanged()
{
    const Transform* p = transform_.parent();
    // The scene is changed before activity, so callbacks from RefreshActive find the object in its
    // new scene.
    if (p && p->gameObject().scene_ != scene_)
        MoveSubtreeTo(p->gameObject().scene_);
    RefreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::MoveSubtreeTo(Scene* target)
{
    Scene* from = scene_;
    auto& list = from->objects_;
    auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& o) { return o.get() == this; });
    if (it != list.end())
    {
        // Ownership moves first and the emptied entry is erased after; erasing first would delete
        // this object. The target must be a different scene, since push_back on the same list
        // could invalidate `it`.
        target->objects_.push_back(std::move(*it));
        list.erase(it);
    }
    scene_ = target;
    for (Transform* child : transform_.children_) child->gameObject().MoveSubtreeTo(target);
}

GameObject* GameObject::Find(const std::string& name)
{
    for (Scene* s : Engine::Instance().LoadedScenes())
        if (GameObject* go = s ? s->Find(name) : nullptr)
            return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag)
{
    for (Scene* s : Engine::Instance().LoadedScenes())
    {
        if (!s)
            continue;
        for (const auto& o : s->objects())
            if (o->activeInHierarchy_ && !o->destroyed_ && o->tag_ == tag)
                return o.get();
    }
    return nullptr;
}

void Destroy(GameObject& object)
{
    Engine::Instance().RequestDestroy(object);
}
void Destroy(GameObject* object)
{
    if (object)
        Engine::Instance().RequestDestroy(*object);
}
void Destroy(Component& component)
{
    Engine::Instance().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject& object)
{
    GameObject& root = object.transform().root().gameObject();
    Engine::Instance().MoveToPersistent(root);
}

}  // namespace engine

#pragma once
// A named node of the scene: a Transform plus components.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace engine
{

class Scene;

class GameObject
{
public:
    // Creates an object in the scene being built (or the active scene),
    // under `parent` when given.
    static GameObject& Create(std::string name, Transform* parent = nullptr);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string n)
    {
        name_ = std::move(n);
        ++treeVersion_;
    }
    // Goes up whenever an object is made, renamed or destroyed, a component
    // attached or destroyed, or siblings reordered: what keeps lookups by
    // name, path or type keeps this (with Transform::hierarchyVersion) to
    // know when to look again.
    static std::uint64_t treeVersion() { return treeVersion_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // The template this object was built from (its own copy), or null.
    const Prefab* prefab() const { return prefab_.empty() ? nullptr : &prefab_; }
    bool isDestroyed() const { return destroyed_; }
    // This object's slot in the table of live objects (see Handle.h).
    HandleId handleId() const { return handleId_; }
    // For pools: handles taken to this object or its components before read
    // null, as if the old object had gone and a new one had come.
    void Renew();

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed())
                return t;
        return nullptr;
    }

    template <typename T>
    void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed())
                out.push_back(t);
    }

    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_)
            return;
        GetComponents<T>(out);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }

    template <typename T>
    T* GetComponentInParent() const
    {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>())
                return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The live layout component (see Component::isLayoutRect), or null.
    Component* layoutRect() const
    {
        return layoutRect_ && !layoutRect_->isDestroyed() ? layoutRect_ : nullptr;
    }

    // The first active object with this exact name, in any loaded scene.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

private:
    static inline std::uint64_t treeVersion_ = 1;
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Prefab;
    GameObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy for this subtree and delivers the
    // OnEnable / OnDisable calls that follow from it.
    void RefreshActive(bool parentActive);
    // After SetParent: follow the new parent's activity and scene.
    void OnParentChanged();
    void MoveSubtreeTo(Scene* scene);

    HandleId handleId_ = HandleTable::Register(this);
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Scene* scene_;
    Prefab prefab_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Component* layoutRect_ = nullptr;
};

// Deferred to the end of the frame; the object disappears with its children.
void Destroy(GameObject& object);
void Destroy(GameObject* object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

template <typename T>
T* FindObjectOfType(bool includeInactive = false);
template <typename T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);

// Component templates need GameObject complete.
template <typename T>
T* Component::GetComponent() const
{
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const
{
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine
{
// The first component of type T on an active object (any loaded scene, and
// the scene being built).
template <typename T>
T* FindObjectOfType(bool includeInactive)
{
    for (Scene* s : Engine::Instance().LoadedScenes())
    {
        if (!s)
            continue;
        for (const auto& o : s->objects())
        {
            if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy()))
                continue;
            if (T* t = o->template GetComponent<T>())
                return t;
        }
    }
    return nullptr;
}

template <typename T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive)
{
    for (Scene* s : Engine::Instance().LoadedScenes())
    {
        if (!s)
            continue;
        for (const auto& o : s->objects())
            if (!o->isDestroyed() && (includeInactive || o->activeInHierarchy()))
                o->template GetComponents<T>(out);
    }
}
}  // namespace engine

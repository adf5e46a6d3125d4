/*
 * Every copy of a template goes through Build, which runs the builder inside an engine build scope
 * and leaves the template on the root. That stored template is what lets a live object be
 * instantiated again.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine
{

const std::string& Prefab::name() const
{
    // Static, so that an empty Prefab can also return a reference that outlives the call.
    static const std::string none;
    return state_ ? state_->name : none;
}

GameObject& Prefab::Build(const std::string& objectName, Transform* parent) const
{
    Engine& engine = Engine::Instance();
    engine.BeginBuild();
    GameObject& root = GameObject::Create(objectName, parent);
    root.prefab_ = *this;
    // Without a builder the caller still gets a named, empty root, never a null.
    if (valid())
        state_->builder(root);
    engine.EndBuild();
    return root;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent)
{
    return prefab.Build(prefab.name() + "(Clone)", parent);
}

GameObject& Instantiate(const Prefab& prefab, Vector3 position, float rotation, Transform* parent)
{
    Engine& engine = Engine::Instance();
    // Placed before the scope closes so Awake already sees the position.
    engine.BeginBuild();
    // Build opens and closes its own scope inside this one, so the two calls must nest.
    GameObject& root = prefab.Build(prefab.name() + "(Clone)", parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    engine.EndBuild();
    return root;
}

GameObject& Instantiate(const GameObject& original, Transform* parent)
{
    if (const Prefab* p = original.prefab())
    {
        GameObject& copy = p->Build(original.name() + "(Clone)", parent);
        // The builder knows nothing of later changes to the original; its scale is carried over
        // here, while other changes made since are not.
        copy.transform().SetLocalScale(original.transform().localScale());
        return copy;
    }
    Log::Error("Instantiate: \"" + original.name() +
               "\" was not built from a template; made an empty copy");
    return GameObject::Create(original.name() + "(Clone)", parent);
}

}  // namespace engine

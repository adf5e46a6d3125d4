#pragma once
// A template: a named factory that builds an object tree. Instantiate builds
// a copy named after the template with "(Clone)" appended. A Prefab is a
// cheap handle on a shared, immutable template: copies, and the objects built
// from it (which keep one to be copied again), stay valid wherever the
// Prefab they came from was stored and whatever became of it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine
{

class GameObject;
class Transform;

class Prefab
{
public:
    // The builder receives the root, already named and placed; it adds the
    // root's components and children.
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder)
        : state_(std::make_shared<const State>(State{std::move(name), std::move(builder)}))
    {
    }

    const std::string& name() const;
    bool valid() const { return state_ && static_cast<bool>(state_->builder); }
    bool empty() const { return !state_; }
    // Builds the tree named exactly `objectName`.
    GameObject& Build(const std::string& objectName, Transform* parent) const;

private:
    struct State
    {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<const State> state_;
};

GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, Vector3 position, float rotation,
                        Transform* parent = nullptr);
// Copies a live object by building its template again.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine

#pragma once
// A template: a named factory that builds an object tree. Instantiate builds
// a copy named after the template with "(Clone)" appended.
#include <functional>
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
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder))
    {
    }

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(builder_); }
    // Builds the tree named exactly `objectName`.
    GameObject& Build(const std::string& objectName, Transform* parent) const;

private:
    std::string name_;
    Builder builder_;
};

GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, Vector3 position, float rotation,
                        Transform* parent = nullptr);
// Copies a live object by building its template again.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine

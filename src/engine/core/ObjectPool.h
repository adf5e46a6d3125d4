#pragma once
// Copies of live template objects kept for reuse, so that what a game makes
// and drops over and over (a pole's platform, a roadside sign) is built once.
// Take hands out an idle copy of the template, or builds one the first time;
// Give takes a copy back, renews it (GameObject::Renew: every handle taken to
// it or to its components reads null from then on, as if it had been
// destroyed) and parks it, inactive, under the parking object. A copy handed
// out again comes as Instantiate makes one: active, under the given parent,
// at its local origin with the template's scale; what its components did
// while out (animated properties, a disabled collider) is for the caller to
// put back.
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"

namespace engine
{

class GameObject;
class Transform;

class ObjectPool
{
public:
    // Room for this many copies out and parked before the pool's own lists grow.
    explicit ObjectPool(std::size_t capacity = 32);

    // Where idle copies wait; without one they wait at the scene's root.
    void SetParking(Transform* parking) { parking_ = parking; }

    GameObject& Take(const GameObject& original, Transform* parent);
    // A copy that did not come from this pool is destroyed instead.
    void Give(GameObject& copy);
    // Builds copies of `original` until `count` of them are idle, so that
    // the first turns in play build nothing either.
    void Prewarm(const GameObject& original, std::size_t count);
    // Builds one more idle copy of `original` (a pool filled a little a frame).
    void AddCopy(const GameObject& original);

    std::size_t idleCount() const;
    std::size_t outCount() const { return out_.size(); }

private:
    struct Entry
    {
        Handle<const GameObject> original;
        Handle<GameObject> copy;
    };

    Transform* parking_ = nullptr;
    std::vector<Entry> idle_;
    std::vector<Entry> out_;
};

}  // namespace engine

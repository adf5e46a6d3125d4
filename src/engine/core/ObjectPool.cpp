/*
 * Each copy the pool tracks has an entry in one of two lists, and Take and Give move it between
 * idle_ and out_. Entries hold handles rather than pointers, so a copy or template destroyed
 * elsewhere is noticed before use.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace engine
{

ObjectPool::ObjectPool(std::size_t capacity)
{
    idle_.reserve(capacity);
    out_.reserve(capacity);
}

GameObject& ObjectPool::Take(const GameObject& original, Transform* parent)
{
    GameObject* copy = nullptr;
    for (std::size_t i = 0; i < idle_.size() && !copy; ++i)
    {
        if (idle_[i].original.Get() != &original || !idle_[i].copy)
            continue;
        copy = idle_[i].copy.Get();
        idle_.erase(idle_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (copy)
    {
        Transform& t = copy->transform();
        t.SetParent(parent, false);
        t.SetLocalPosition({0.0f, 0.0f, 0.0f});
        t.SetLocalRotation(0.0f);
        // The local values are reset after reparenting, since they are relative to the new parent;
        // activation comes last, once the copy is placed.
        t.SetLocalScale(original.transform().localScale());
        copy->SetActive(true);
    }
    else
        copy = &Instantiate(original, parent);
    out_.push_back({Handle<const GameObject>(original), Handle<GameObject>(*copy)});
    return *copy;
}

void ObjectPool::Give(GameObject& copy)
{
    for (std::size_t i = 0; i < out_.size(); ++i)
    {
        if (out_[i].copy.Get() != &copy)
            continue;
        // Taken by value because the erase below removes the entry it comes from.
        const Handle<const GameObject> original = out_[i].original;
        out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!original || copy.isDestroyed())
            break;  // its template is gone: nothing will ask for it again
        copy.SetActive(false);
        copy.transform().SetParent(parking_, false);
        // Renew must come before the new handle is made: handles taken earlier read null
        // afterwards, and the parked entry would be lost.
        copy.Renew();
        idle_.push_back({original, Handle<GameObject>(copy)});
        return;
    }
    // Reached by a copy not found in out_ or one whose template is gone; an already destroyed one
    // is left alone.
    if (!copy.isDestroyed())
        Destroy(copy);
}

void ObjectPool::Prewarm(const GameObject& original, std::size_t count)
{
    // Only live copies of this template count: with 3 idle and a count of 5, two are built.
    std::size_t idle = 0;
    for (const Entry& e : idle_)
        if (e.copy && e.original.Get() == &original)
            ++idle;
    for (; idle < count; ++idle) AddCopy(original);
}

// Built and parked at once: a copy taken and given back in turn would be the
// same copy every time.
void ObjectPool::AddCopy(const GameObject& original)
{
    GameObject& copy = Instantiate(original, parking_);
    copy.SetActive(false);
    idle_.push_back({Handle<const GameObject>(original), Handle<GameObject>(copy)});
}

std::size_t ObjectPool::idleCount() const
{
    std::size_t n = 0;
    for (const Entry& e : idle_)
        if (e.copy)
            ++n;
    return n;
}

}  // namespace engine

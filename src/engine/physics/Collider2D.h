#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D at
// or above its object; without one it gets a static body of its own at its
// transform. Its Box2D fixture is (re)built by Physics2D before each step,
// so size, offset, trigger and parenting changes all take effect there.
//
// Enabling and disabling go through Component::SetEnabled; a disabled or
// deactivated collider leaves the world at once, and its trigger pairs
// receive OnTriggerExit2D.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Fixture;
class b2PolygonShape;

namespace engine
{

class Rigidbody2D;
class Physics2D;

class Collider2D : public Component
{
public:
    // A box in the frame of the body the collider is attached to.
    struct ShapeKey
    {
        Vector2 center;
        Vector2 halfSize;
        float angle = 0.0f;  // radians
    };

    Collider2D();
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // The nearest Rigidbody2D at or above this object, or null.
    Rigidbody2D* attachedRigidbody() const;
    // Touching now (as of the last step); triggers count here.
    bool IsTouching(const Collider2D& other) const;
    // True while the collider has a fixture in the world.
    bool isInWorld() const { return fixture_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- used by Physics2D and Rigidbody2D ------------------------------
    std::uint64_t id() const { return id_; }
    // Between its OnEnable and OnDisable.
    bool isRegistered() const { return registered_; }
    b2Fixture* fixture() const { return fixture_; }
    BodyLink& ownBody() { return ownBody_; }
    bool hasOwnBody() const { return ownBody_.body != nullptr; }
    // Attaches to the right body and rebuilds the fixture when anything it
    // depends on changed.
    void SyncFixture(Physics2D& physics);
    // Removes the fixture (and the own static body), waking what it touched;
    // with `endPairs` its trigger pairs end now (it leaves for good).
    void RemoveFromWorld(bool endPairs);
    // The fixture's body is being destroyed with it: just drop the pointer.
    void ForgetFixture();

protected:
    // The shape in the frame of a body at `bodyPosition`, `bodyAngle` (radians).
    // Returns false when the shape is degenerate (zero size).
    virtual bool ComputeShape(Vector2 bodyPosition, float bodyAngle, ShapeKey& out) const = 0;
    void MarkDirty() { dirty_ = true; }

private:
    bool NeedsRebuild(Rigidbody2D* rigidbody, const ShapeKey& key, bool valid) const;
    void CreateFixture(Physics2D& physics, Rigidbody2D* rigidbody, const ShapeKey& key);
    void EnsureOwnBody(Physics2D& physics);
    void DestroyOwnBody();
    void ApplyMaterial();

    static inline std::uint64_t nextId_ = 1;
    std::uint64_t id_;
    Vector2 offset_;
    bool isTrigger_ = false;
    std::shared_ptr<PhysicsMaterial2D> material_;
    std::uint32_t materialVersion_ = 0;
    bool dirty_ = true;
    bool registered_ = false;
    int layer_ = 0;
    b2Fixture* fixture_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;         // the body the fixture is on, if any
    mutable Rigidbody2D* attached_ = nullptr;  // attachedRigidbody() as of the versions below
    mutable std::uint64_t attachedForHierarchy_ = 0;
    mutable std::uint64_t attachedForBodies_ = 0;
    ShapeKey shape_;
    BodyLink ownBody_;
};

}  // namespace engine

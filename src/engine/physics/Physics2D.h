#pragma once
// The 2D physics world (Box2D) and its settings. One world step per fixed
// step of Time::fixedDeltaTime, run by the engine after FixedUpdate:
//   1. colliders attach to their bodies and rebuild changed fixtures;
//   2. bodies whose transforms were moved from code are teleported (and what
//      they touch is woken, unless it moved with them);
//   3. b2World::Step;
//   4. non-static bodies write their transforms;
//   5. trigger callbacks (enter, stay for every touching pair, exit).
// The world outlives Engine::Reset; the components remove their own bodies.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/TriggerTracker.h"

class b2World;
class b2Body;

namespace engine
{

class Collider2D;
class LayerContactFilter;
class Rigidbody2D;
struct BodyLink;

class Physics2D final : public EngineSystem
{
public:
    static constexpr float kDefaultGravityY = -9.81f;
    static constexpr float kDefaultGravity3DMagnitude = 9.81f;
    static constexpr int kLayerCount = LayerCollisionMatrix::kLayerCount;

    static Physics2D& Instance();
    // False once the world is gone (program exit): destructors check it.
    static bool IsAlive() { return alive_; }
    ~Physics2D() override;

    static Vector2 gravity();
    static void SetGravity(Vector2 value);
    // The 3D gravity setting's magnitude, separate from the 2D vector.
    static float gravity3DMagnitude();
    static void SetGravity3DMagnitude(float value);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static int velocityIterations();
    static void SetVelocityIterations(int value);
    static int positionIterations();
    static void SetPositionIterations(int value);
    // Gravity, 3D gravity, the layer matrix and the iterations back to their
    // defaults.
    static void RestoreDefaults();
    // Steps 1 and 2 of the step now (bodies follow their transforms).
    static void SyncTransforms();

    void FixedStep() override;
    // Shifts the interpolating bodies to where they are drawn this frame,
    // before the renderer draws (it runs later in the phase).
    void Render() override;

    // ---- used by the components -------------------------------------------
    b2World& world() { return *world_; }
    TriggerTracker& triggers() { return triggers_; }
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    // Wakes every non-static body in contact with `body` or overlapping it.
    void WakeNeighbours(b2Body& body);

private:
    Physics2D();
    void Sync();
    void PullTransforms();
    void WakeAfterTeleports();
    void WakeAround(BodyLink& moved);
    void PushTransforms();
    void Refilter();

    static inline bool alive_ = false;
    std::unique_ptr<b2World> world_;
    LayerCollisionMatrix layers_;
    std::unique_ptr<LayerContactFilter> filter_;  // Box2D's view of layers_
    TriggerTracker triggers_;
    float gravity3D_ = kDefaultGravity3DMagnitude;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    std::uint64_t pass_ = 0;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<BodyLink*> moved_;
};

}  // namespace engine

// One physics step (Physics2D::FixedStep: sync, Box2D step, transforms,
// trigger callbacks) with the bodies a run has: the cat (a dynamic box on a
// body of mass 1), eight poles (a solid cap and a landing sensor each, static),
// four items (sensors) and the lose area (a 30-unit sensor that meets only the
// cat's layer).
//   Flight: the cat is launched from the first pole and lands on the second;
//           every 90 steps it is put back and launched again (a teleport).
//   Resting: the cat stands on a cap (one touching contact, sleeping soon).
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace
{
using namespace engine;

constexpr int kWorldLayer = 10;
constexpr int kLoseAreaLayer = 9;

class RunWorld
{
public:
    RunWorld()
    {
        Log::SetEcho(false);
        Engine::Instance().Reset();
        Physics2D::RestoreDefaults();
        for (int i = 0; i < 8; ++i) AddPole(i * 2.9f, i % 2 ? -0.4f : 0.0f);
        for (int i = 0; i < 4; ++i) AddItem({1.4f + i * 2.9f, 1.5f});
        AddLoseArea();
        AddCat();
        Engine::Instance().Frame(1.0 / 60.0);  // Awake/Start, bodies created
    }
    ~RunWorld() { Engine::Instance().Reset(); }

    void Launch()
    {
        cat_->transform().SetPosition({0.5f, 0.02f, 0.0f});
        body_->SetVelocity({3.1f, 4.2f});
    }
    void Place() { cat_->transform().SetPosition({0.5f, 0.02f, 0.0f}); }

private:
    void AddPole(float x, float y)
    {
        GameObject& pole = GameObject::Create("Ground");
        pole.transform().SetPosition({x, y, 0.0f});
        pole.SetLayer(kWorldLayer);
        auto& sensor = pole.AddComponent<BoxCollider2D>(Vector2{1.0f, 0.3f});
        sensor.SetIsTrigger(true);
        sensor.SetOffset({0.5f, 0.0f});
        GameObject& platform = GameObject::Create("Platform", &pole.transform());
        platform.SetLayer(kWorldLayer);
        auto& cap = platform.AddComponent<BoxCollider2D>(Vector2{1.0f, 0.25f});
        cap.SetOffset({0.5f, -0.125f});
        cap.SetSharedMaterial(rough_);
    }
    void AddItem(Vector2 at)
    {
        GameObject& item = GameObject::Create("Diamond");
        item.transform().SetPosition({at.x, at.y, 0.0f});
        item.SetLayer(kWorldLayer);
        item.AddComponent<BoxCollider2D>(Vector2{0.55f, 0.55f}).SetIsTrigger(true);
    }
    void AddLoseArea()
    {
        GameObject& area = GameObject::Create("LoseArea");
        area.transform().SetPosition({10.0f, -20.0f, 0.0f});
        area.SetLayer(kLoseAreaLayer);
        area.AddComponent<BoxCollider2D>(Vector2{30.0f, 2.0f}).SetIsTrigger(true);
        for (int layer = 0; layer < Physics2D::kLayerCount; ++layer)
            Physics2D::IgnoreLayerCollision(kLoseAreaLayer, layer, layer != 0);
    }
    void AddCat()
    {
        cat_ = &GameObject::Create("Cat");
        cat_->transform().SetPosition({0.5f, 0.02f, 0.0f});
        body_ = &cat_->AddComponent<Rigidbody2D>();
        body_->SetMass(1.0f);
        body_->SetFreezeRotation(true);
        GameObject& skin = GameObject::Create("Skin", &cat_->transform());
        auto& box = skin.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.7f});
        box.SetOffset({0.0f, 0.35f});
        box.SetSharedMaterial(rough_);
    }

    std::shared_ptr<PhysicsMaterial2D> rough_ = PhysicsMaterial2D::Create("Rough", 1.0f, 0.0f);
    GameObject* cat_ = nullptr;
    Rigidbody2D* body_ = nullptr;
};

void BM_PhysicsStepFlight(benchmark::State& state)
{
    RunWorld world;
    Physics2D& physics = Physics2D::Instance();
    world.Launch();
    for (int i = 0; i < 200; ++i)  // contact and proxy pools grow to their size
    {
        if (i % 90 == 0)
            world.Launch();
        physics.FixedStep();
    }
    int step = 0;
    const long allocationsBefore = testsupport::allocations;
    for (auto _ : state)
    {
        if (++step % 90 == 0)
            world.Launch();
        physics.FixedStep();
    }
    state.counters["allocs/step"] =
        static_cast<double>((testsupport::allocations - allocationsBefore)) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStepFlight)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepResting(benchmark::State& state)
{
    RunWorld world;
    Physics2D& physics = Physics2D::Instance();
    world.Place();
    for (int i = 0; i < 200; ++i) physics.FixedStep();
    const long allocationsBefore = testsupport::allocations;
    for (auto _ : state) physics.FixedStep();
    state.counters["allocs/step"] =
        static_cast<double>((testsupport::allocations - allocationsBefore)) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStepResting)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One engine frame of a world scene drawn headless at 720 x 1280 (SDL's
// software renderer): N sprite renderers from the game's art, a few of them
// rotated (a tilted cat, falling debris), and the dotted aim arc. The counters
// give the renderers drawn and the allocations per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/AllocationCounter.h"
#include "HeadlessBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace
{
using namespace engine;

// The mix a running game shows: backdrop layers, houses, poles with caps and
// cracks, signs, items and the cat.
const char* const kArt[] = {
    "bg_far",  "bg_middle",    "bg_near",      "house_01",     "house_03",
    "fence",   "pole_body",    "platform_100", "platform_050", "platform_crack_100_1",
    "sign_01", "item_diamond", "item_glow",    "cat_01_idle",  "platform_140",
    "house_05"};
constexpr int kArtCount = static_cast<int>(sizeof(kArt) / sizeof(kArt[0]));

class WorldScene : public HeadlessBenchScene
{
public:
    explicit WorldScene(int sprites)
    {
        camera().SetOrthographicSize(5.0f);
        for (int i = 0; i < sprites; ++i) AddSprite(i);
        AddArc();
    }

private:
    void AddSprite(int i)
    {
        GameObject& go = GameObject::Create("Sprite");
        // Spread over the 5.6 x 10 unit view, a little past its edges.
        const float x = -3.2f + std::fmod(i * 0.73f, 6.4f);
        const float y = -5.2f + std::fmod(i * 1.37f, 10.4f);
        go.transform().SetPosition({x, y, 0.0f});
        if (i % 10 == 9)
            go.transform().SetRotation(static_cast<float>(i * 23 % 360));
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.SetSprite(SpriteLibrary::Instance().Get(kArt[i % kArtCount]));
        sr.SetSortingOrder(i % 7);
    }
    void AddArc()
    {
        auto& line = GameObject::Create("Arc").AddComponent<LineRenderer>();
        std::vector<Vector2> points;
        for (int i = 0; i < 60; ++i)
        {
            const float t = i * 0.025f;
            points.push_back({-1.5f + 3.0f * t, -2.0f + 6.0f * t - 4.905f * t * t});
        }
        line.SetPositions(points);
        line.SetWidth(0.12f);
        line.SetDotSpacing(0.25f);
    }
};

void BM_RenderWorldFrame(benchmark::State& state)
{
    WorldScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i)  // uploads, first-use caches
        Engine::Instance().Frame(1.0 / 60.0);
    const long allocationsBefore = testsupport::allocations;
    for (auto _ : state) Engine::Instance().Frame(1.0 / 60.0);
    const double allocations = static_cast<double>((testsupport::allocations - allocationsBefore));
    state.counters["drawn"] = scene.drawn();
    state.counters["allocs/frame"] = allocations / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderWorldFrame)->Arg(40)->Arg(120)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

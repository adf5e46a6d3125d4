// A frame of a UI canvas headless at 720 x 1280: 60 graphics, the size of the
// game's busiest screen (menu with its buttons, the score group, the diamond
// counter, a panel with a grid of skins): 44 images (sliced panels, button
// sprites, flat colours) and 16 texts, 4 of them best fit.
//   UiCanvasFrame          nothing changes (texts keep their rasters).
//   UiCanvasScoreChange    one text changes every frame (a counting score):
//                          the cost of one re-raster.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/support/AllocationCounter.h"
#include "HeadlessBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace
{
using namespace engine;

// Builds one canvas of fixed graphics and times whole engine frames over it in two benchmarks,
// each with a scene of its own. Both run five frames before they read the allocation counter, so
// first-use work stays out of the figures, and both divide the growth by the iterations. The scene
// hands out a single label through score(), which the second benchmark rewrites before each timed
// frame.
const char* const kButtons[] = {"button_play",         "button_skins", "button_settings",
                                "button_share",        "button_like",  "button_leaderboard",
                                "button_achievements", "button_video", "button_pause",
                                "button_close",        "icon_diamond", "page_dot_on"};
// Follows the array, so a new name gets its own button; a thirteenth would open a third row at y =
// -520 + 2 * 1040 = 1560.
constexpr int kButtonCount = static_cast<int>(sizeof(kButtons) / sizeof(kButtons[0]));

class UiScene : public HeadlessBenchScene
{
public:
    UiScene()
    {
        // canvas_ has to be set before Build, because Rect parents each element to its transform.
        canvas_ = &GameObject::Create("Canvas");
        canvas_->AddComponent<Canvas>();
        Build();
    }
    Text& score() { return *score_; }

private:
    // Returns the RectTransform rather than the object, so callers go through gameObject() to add
    // the one graphic they want on it.
    RectTransform& Rect(const char* name, Vector2 pos, Vector2 size)
    {
        GameObject& go = GameObject::Create(name, &canvas_->transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetAnchoredPosition(pos);
        rt.SetSizeDelta(size);
        return rt;
    }
    void Build()
    {
        auto& backdrop = Rect("Backdrop", {0, 0}, {720, 1280}).gameObject().AddComponent<Image>();
        backdrop.SetColor({0, 0, 0, 0.4f});
        auto& panel = Rect("Panel", {0, -60}, {640, 900}).gameObject().AddComponent<Image>();
        panel.SetSprite(SpriteLibrary::Instance().Get("panel"));
        panel.SetType(Image::Type::Sliced);
        for (int i = 0; i < 30; ++i)  // the skins grid
        {
            // The integer division picks the row and the remainder the column: i = 7 is column 2,
            // row 1, at (0, 180).
            const Vector2 at{-240.0f + (i % 5) * 120.0f, 300.0f - (i / 5) * 120.0f};
            Rect("Cell", at, {100, 100})
                .gameObject()
                .AddComponent<Image>()
                .SetColor({1, 1, 1, 0.3f});
        }
        for (int i = 0; i < kButtonCount; ++i)
        {
            // Six buttons a row, the rows 1040 apart: i = 7 lands at (-180, 520).
            auto& img =
                Rect("Button", {-300.0f + (i % 6) * 120.0f, -520.0f + (i / 6) * 1040.0f}, {96, 96})
                    .gameObject()
                    .AddComponent<Image>();
            img.SetSprite(SpriteLibrary::Instance().Get(kButtons[i]));
            img.SetPreserveAspect(true);
        }
        for (int i = 0; i < 16; ++i)
        {
            auto& text =
                Rect("Label", {-200.0f + (i % 4) * 130.0f, 420.0f - (i / 4) * 60.0f}, {160, 50})
                    .gameObject()
                    .AddComponent<Text>();
            text.SetText(i % 2 ? "BEST 128" : "Skins");
            // The sizes cycle through 28, 34 and 40, so the labels don't all share one font size.
            text.SetFontSize(28 + (i % 3) * 6);
            text.SetBestFit(i % 4 == 3);
            // The first label has size 28 and no best fit, so the score benchmark measures a
            // re-raster at a fixed size.
            if (i == 0)
                score_ = &text;
        }
    }

    GameObject* canvas_ = nullptr;
    // Null until Build reaches the first label; score() dereferences it unchecked.
    Text* score_ = nullptr;
};

void BM_UiCanvasFrame(benchmark::State& state)
{
    UiScene scene;
    for (int i = 0; i < 5; ++i) Engine::Instance().Frame(1.0 / 60.0);
    const int rastersBefore = Text::rasterCount();
    const long allocationsBefore = testsupport::allocations;
    for (auto _ : state) Engine::Instance().Frame(1.0 / 60.0);
    state.counters["allocs/frame"] =
        static_cast<double>((testsupport::allocations - allocationsBefore)) /
        static_cast<double>(state.iterations());
    // A total for the whole timed loop, not a figure per frame like the allocations.
    state.counters["rasters"] = Text::rasterCount() - rastersBefore;
}
BENCHMARK(BM_UiCanvasFrame)->Unit(benchmark::kMillisecond);

void BM_UiCanvasScoreChange(benchmark::State& state)
{
    UiScene scene;
    for (int i = 0; i < 5; ++i) Engine::Instance().Frame(1.0 / 60.0);
    int score = 0;
    const long allocationsBefore = testsupport::allocations;
    for (auto _ : state)
    {
        // Counts 1 to 999, then 0, so two frames in a row never get the same text. The string
        // conversion and SetText are timed along with the frame.
        scene.score().SetText(std::to_string(++score % 1000));
        Engine::Instance().Frame(1.0 / 60.0);
    }
    state.counters["allocs/frame"] =
        static_cast<double>((testsupport::allocations - allocationsBefore)) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiCanvasScoreChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Counts heap allocations while the renderer draws a warmed-up scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "HeadlessScene.h"
#include "engine/render/IOverlayDrawer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/AllocationCounter.h"

using testsupport::allocations;

using namespace engine;

namespace
{

// Draws on each frame with whatever alpha the test last set, so the overlay changes without
// touching any object.
struct Fade : Component, IOverlayDrawer
{
    float alpha = 0.3f;
    void OnOverlay() override { Overlay::DrawFullScreen({0, 0, 0, alpha}); }
};

class SteadyFrameTest : public testsupport::HeadlessScene
{
};

TEST_F(SteadyFrameTest, DrawingAnUnchangedOrMovingSceneAllocatesNothing)
{
    // Sorting orders fall from 20 to 1 as sprites are created, so drawing order is the reverse of
    // creation order and the sort has real work to do.
    for (int i = 0; i < 20; ++i)
        AddSprite("S", Color(0.05f * i, 0.5f, 1, 0.8f), {i * 0.2f - 2, i * 0.1f, 0})
            .SetSortingOrder(20 - i);
    auto& line = GameObject::Create("Aim").AddComponent<LineRenderer>();
    line.SetPositions(std::vector<Vector2>{{-2, -2}, {0, 1}, {2, -1}});
    line.SetDotSpacing(0.3f);
    line.SetWidth(0.15f);
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    GameObject& label = GameObject::Create("Label", &canvasObject.transform());
    label.AddComponent<RectTransform>().SetSizeDelta({500, 200});
    label.AddComponent<Text>().SetText("Score 12");
    GameObject& mask = GameObject::Create("Mask", &canvasObject.transform());
    mask.AddComponent<RectTransform>().Stretch();
    // The test keeps its own reference, so it can move the hole while the image draws with the
    // same material.
    auto mat = std::make_shared<Material>("Spotlight");
    mat->SetVector("_myVec", {0.5f, 0.5f, 0.1f, 0});
    mat->SetVector("_alpha", {0.84f, 0, 0, 0});
    mask.AddComponent<Image>().SetMaterial(mat);
    auto& fade = GameObject::Create("Fader").AddComponent<Fade>();
    auto playFrame = [&](int i)
    {
        // what a playing frame changes: the camera, the dots' scroll, the
        // hole's pulse, the fade
        camera->transform().SetPosition({i * 0.1f, 0, 0});
        line.material()->SetMainTextureOffset({-0.1f * i, 0});
        mat->SetVector("_myVec", {0.5f, 0.5f, 0.1f + 0.01f * (i % 3), 0});
        fade.alpha = 0.03f * i;
        // Calls the render system directly, so allocations by the rest of an engine frame are not
        // counted.
        renderer->Render();
    };
    // Warm up over one pulse: the hole's texture only grows to its largest size.
    Frames(1);
    // i % 3 gives radii 0.10, 0.11 and 0.12, so these three frames reach the largest hole before
    // counting starts.
    for (int i = 0; i < 3; ++i) playFrame(i);

    // Zeroed only after the scene is built and warmed up. The check waits until all ten frames are
    // done, so the test framework's own allocations stay out of the count.
    allocations = 0;
    for (int i = 0; i < 10; ++i) playFrame(i);
    EXPECT_EQ(allocations, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace
{

class RectTransformTest : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Screen::SetResolution(720, 1280);
        canvasObject = &GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        // The resolution is static and outlives the fixture. Some tests here change it, so it is
        // put back for whatever runs next.
        Screen::SetResolution(720, 1280);
    }
    // Sets nothing on the new rectangle, so it starts 100 x 100, centred on its parent. Several
    // tests count on these defaults.
    RectTransform& Child(const char* name, Transform* parent = nullptr)
    {
        GameObject& go = GameObject::Create(name, parent ? parent : &canvasObject->transform());
        return go.AddComponent<RectTransform>();
    }
    // x and y are the lower-left corner in screen pixels, with y growing upwards. The tolerance
    // absorbs rounding from scaling and rotation.
    static void ExpectRect(const Rect& r, float x, float y, float w, float h)
    {
        EXPECT_NEAR(r.x, x, 1e-3f);
        EXPECT_NEAR(r.y, y, 1e-3f);
        EXPECT_NEAR(r.width, w, 1e-3f);
        EXPECT_NEAR(r.height, h, 1e-3f);
    }
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectOnScreen)
{
    struct Case
    {
        // The size is the span between the anchors plus sizeDelta: stretched over 720 with -20
        // gives 700. The position runs from the anchor to the pivot: in the top-left case the
        // pivot is at 20, 1280 - 30 = 1250, and a height of 100 below it gives y 1150.
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    const Case cases[] = {
        // centred, fixed size
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
        // top-left corner, pivot at its own top-left, moved right and down
        {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1150, 200, 100}},
        // stretched over the parent with 10 px margins
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 700, 1260}},
        // stretched horizontally along the bottom
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 80}, {0, 40, 720, 80}},
    };
    for (const Case& c : cases)
    {
        RectTransform& rt = Child("Panel");
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.position);
        SCOPED_TRACE(testing::Message() << "expected x " << c.expected.x << " y " << c.expected.y);
        ExpectRect(rt.screenRect(), c.expected.x, c.expected.y, c.expected.width,
                   c.expected.height);
    }
}

TEST_F(RectTransformTest, ChildFollowsItsParentAndScale)
{
    RectTransform& panel = Child("Panel");
    panel.SetSizeDelta({400, 400});
    panel.SetAnchoredPosition({100, 0});
    RectTransform& inner = Child("Inner", &panel.transform());
    // With anchor and pivot both at 1, 1, inner's top-right corner sits on the panel's: 660 - 50 =
    // 610 and 840 - 50 = 790.
    inner.SetAnchors({1, 1}, {1, 1});
    inner.SetPivot({1, 1});
    inner.SetSizeDelta({50, 50});
    // panel spans x 260..660, y 440..840; inner sits in its top-right corner
    ExpectRect(inner.screenRect(), 610, 790, 50, 50);

    // Inner's own size stays 50 units; the parent's scale alone makes it 25 px on screen.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    // scale about the panel's pivot (460, 640): inner's corner moves to 560, 740
    ExpectRect(inner.screenRect(), 535, 715, 25, 25);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition)
{
    RectTransform& rt = Child("Panel");
    rt.SetAnchoredPosition({10, 20});
    // Writes the anchored position into the Transform first. Otherwise the local position read
    // next might not yet contain it, and the shift would be added to an old value.
    rt.ForceUpdateRectTransforms();
    Vector3 p = rt.transform().localPosition();
    rt.transform().SetLocalPosition({p.x + 5, p.y - 5, 0});
    // The pass must take the moved Transform as new input and carry the shift back, giving 10 + 5
    // and 20 - 5, instead of overwriting it with the old anchored position.
    Canvas::UpdateAllLayouts();
    EXPECT_EQ(rt.anchoredPosition(), Vector2(15, 15));
    ExpectRect(rt.screenRect(), 375 - 50 + 0, 655 - 50, 100, 100);
}

TEST_F(RectTransformTest, ARectUnderAZeroScaleParentCoversNoPoint)
{
    RectTransform& holder = Child("Holder");
    RectTransform& button = Child("Button", &holder.transform());
    button.SetSizeDelta({100, 100});
    EXPECT_TRUE(button.ContainsScreenPoint({360, 640}));
    // Hidden by scaling to nothing: it must not take taps anywhere.
    holder.transform().SetLocalScale({0, 0, 1});
    // A zero scale has no inverse, so a screen point cannot be mapped back into the button. Two
    // points are tried: the spot the button shrinks to and one far from it, in case everything
    // were mapped onto its centre.
    EXPECT_FALSE(button.ContainsScreenPoint({360, 640}));
    EXPECT_FALSE(button.ContainsScreenPoint({10, 10}));
}

TEST_F(RectTransformTest, RotatedRectHitTestIsExact)
{
    RectTransform& rt = Child("Bar");
    rt.SetSizeDelta({200, 20});
    rt.transform().SetLocalRotation(90);
    // Inside only when turned: the bar now spans x 350 to 370 and y 540 to 740. The next point
    // would be inside only if the rotation were ignored, as the unturned bar spans x 260 to 460.
    EXPECT_TRUE(rt.ContainsScreenPoint({360, 730}));
    EXPECT_FALSE(rt.ContainsScreenPoint({450, 640}));
    ExpectRect(rt.screenRect(), 350, 540, 20, 200);
}

TEST_F(RectTransformTest, CanvasScalesToThreeWindowSizes)
{
    struct Case
    {
        int w, h;
        // Blends the width ratio and the height ratio as powers: 0 uses the width alone, 1 the
        // height alone. For 1440 x 1280 the ratios are 2 and 1, so 0.5 gives the square root of 2.
        float match;
        float scale;
    };
    const Case cases[] = {
        {720, 1280, 0.5f, 1.0f},       // the reference screen
        {540, 960, 0.5f, 0.75f},       // same aspect, smaller
        {1440, 1280, 0.5f, 1.41421f},  // wide: sqrt(2 * 1)
        {1440, 1280, 0.0f, 2.0f},      // wide, matching width
        {1440, 1280, 1.0f, 1.0f},      // wide, matching height
    };
    for (const Case& c : cases)
    {
        // The same canvas is kept for all cases and no frame runs in between, so its scale must
        // follow the new size and match value as soon as it is asked for.
        Screen::SetResolution(c.w, c.h);
        canvas->SetMatchWidthOrHeight(c.match);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // a reference-unit box at the top-right corner lands in the corner in pixels
        RectTransform& rt = Child("Corner");
        rt.SetAnchors({1, 1}, {1, 1});
        rt.SetPivot({1, 1});
        rt.SetSizeDelta({100, 100});
        // At 540 x 960 the scale is 0.75, so the box is 75 px wide and starts at 540 - 75 = 465.
        ExpectRect(rt.screenRect(), c.w - 100 * c.scale, c.h - 100 * c.scale, 100 * c.scale,
                   100 * c.scale);
        // a stretched child covers the whole window
        RectTransform& full = Child("Full");
        full.Stretch();
        ExpectRect(full.screenRect(), 0, 0, static_cast<float>(c.w), static_cast<float>(c.h));
    }
}

// A phone's notch and rounded corners: the UI is laid out in the safe area
// (scaled for its size, a corner button in its corner), while a backdrop
// runs on to the screen's edges, also under a panel that fills the canvas.
TEST_F(RectTransformTest, TheUiKeepsToTheSafeAreaAndABackdropRunsToTheEdges)
{
    struct Case
    {
        const char* phone;
        Rect safe;
    };
    const Case cases[] = {
        {"no notch", {0, 0, 1170, 2532}},
        {"notch and home bar", {0, 102, 1170, 2289}},
        {"held with the notch left", {141, 0, 1029, 2532}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.phone);
        Screen::SetResolution(1170, 2532);
        Screen::SetSafeArea(c.safe);
        const float scale = canvas->scaleFactor();
        EXPECT_NEAR(scale, std::sqrt(c.safe.width / 720 * (c.safe.height / 1280)), 1e-4f);
        RectTransform& corner = Child("Corner");
        corner.SetAnchors({1, 1}, {1, 1});
        corner.SetPivot({1, 1});
        corner.SetSizeDelta({100, 100});
        ExpectRect(corner.screenRect(), c.safe.xMax() - 100 * scale, c.safe.yMax() - 100 * scale,
                   100 * scale, 100 * scale);
        RectTransform& panel = Child("Panel");
        panel.Stretch();
        ExpectRect(panel.screenRect(), c.safe.x, c.safe.y, c.safe.width, c.safe.height);
        for (Transform* parent : {&canvasObject->transform(), &panel.transform()})
        {
            RectTransform& dim = Child("Dim", parent);
            dim.Stretch();
            dim.SetBleeds(true);
            ExpectRect(dim.screenRect(), 0, 0, 1170, 2532);
        }
        Destroy(corner.gameObject());
        Destroy(panel.gameObject());
    }
    // An area off the screen leaves nothing: the whole screen is taken as safe.
    Screen::SetSafeArea({0, 2600, 1170, 100});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1170, 2532}));
}

// Layout passes skip a rectangle whose inputs did not change. Each change
// below must still reach the frame's pass: after it, laying out every
// rectangle from scratch must move nothing.
TEST_F(RectTransformTest, EveryChangeALayoutDependsOnIsLaidOutAtTheNextPass)
{
    struct Tree
    {
        RectTransform *panel, *inner, *leaf, *other;
    };
    const auto build = [this]()
    {
        Tree t{};
        t.panel = &Child("Panel");
        t.panel->SetSizeDelta({400, 300});
        t.panel->SetAnchoredPosition({50, 20});
        t.inner = &Child("Inner", &t.panel->transform());
        t.inner->SetAnchors({0.25f, 0.25f}, {1, 1});
        t.inner->SetPivot({0, 0});
        t.inner->SetSizeDelta({-10, -10});
        t.leaf = &Child("Leaf", &t.inner->transform());
        t.leaf->SetAnchors({1, 0}, {1, 0});
        t.leaf->SetSizeDelta({30, 30});
        t.other = &Child("Other");
        t.other->SetAnchors({0, 1}, {0, 1});
        t.other->SetSizeDelta({200, 100});
        return t;
    };
    struct Case
    {
        const char* change;
        std::function<void(Tree&)> apply;
    };
    const Case cases[] = {
        {"the parent resized",
         [](Tree& t) {
             t.panel->SetSizeDelta({250, 500});
         }},
        {"the parent's pivot moved",
         [](Tree& t) {
             t.panel->SetPivot({0, 1});
         }},
        {"the parent's anchors moved",
         [](Tree& t) {
             t.panel->SetAnchors({0.1f, 0.2f}, {0.9f, 0.4f});
         }},
        {"the grandparent resized",
         [](Tree& t) {
             t.panel->SetSize({600, 200});
         }},
        {"the screen resized", [](Tree&) { Screen::SetResolution(540, 960); }},
        {"the safe area moved in",
         [](Tree&) {
             Screen::SetSafeArea({0, 60, 720, 1160});
         }},
        {"the canvas scale changed",
         [this](Tree&) {
             canvas->SetReferenceResolution({1080, 1920});
         }},
        {"moved under another parent",
         [](Tree& t) { t.inner->transform().SetParent(&t.other->transform(), false); }},
        {"its Transform moved",
         [](Tree& t)
         {
             Vector3 p = t.inner->transform().localPosition();
             t.inner->transform().SetLocalPosition({p.x + 7, p.y - 3, p.z});
         }},
        {"the parent resized while it was hidden",
         [](Tree& t)
         {
             t.inner->gameObject().SetActive(false);
             Canvas::UpdateAllLayouts();
             t.panel->SetSizeDelta({120, 640});
             Canvas::UpdateAllLayouts();
             t.inner->gameObject().SetActive(true);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        Screen::SetResolution(720, 1280);
        canvas->SetReferenceResolution({720, 1280});
        Tree laid = build();
        Canvas::UpdateAllLayouts();
        c.apply(laid);
        Canvas::UpdateAllLayouts();
        // Read the Transforms the pass wrote: measuring a rect would lay out
        // its chain on its own.
        const Vector3 inner = laid.inner->transform().position();
        const Vector3 leaf = laid.leaf->transform().position();

        // Every rectangle laid out from scratch: nothing may move.
        RectTransform::InvalidateSizes();
        Canvas::UpdateAllLayouts();
        EXPECT_EQ(inner, laid.inner->transform().position());
        EXPECT_EQ(leaf, laid.leaf->transform().position());
        Destroy(laid.panel->gameObject());
        Destroy(laid.other->gameObject());
    }
}

}  // namespace

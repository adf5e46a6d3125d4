/*
 * Renders images and text on a canvas into a small headless display, then checks the result by
 * reading pixels back or by asking the text for its measured size. A test builds its objects under
 * the fixture's canvas, calls Render and samples single pixels or takes the bounding box of
 * everything that is not white. Sizes are given in canvas units and read in pixels, so expected
 * values depend on the canvas scale: 0.25 on the 180 x 320 display that most of the pixel numbers
 * assume. Pixel y grows upwards.
 */
#include <gtest/gtest.h>

#include "engine/render/HeadlessScene.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using testsupport::Near;

namespace
{

// White is also the background that InkBounds ignores, so an image drawn in plain white leaves no
// ink to measure.
const Color32 White{255, 255, 255, 255};
const Color32 Red{255, 0, 0, 255};
const Color32 Green{0, 255, 0, 255};

class UIDrawTest : public testsupport::HeadlessScene
{
protected:
    void SetUp() override
    {
        HeadlessScene::SetUp();
        canvasObject = &GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    // Position and size are in canvas units, with the position measured from the parent's centre.
    // A null parent means the fixture's canvas. Siblings paint in creation order, so a later call
    // lands on top of an earlier one where they overlap.
    Image& AddImage(const char* name, Color c, Vector2 pos, Vector2 size,
                    Transform* parent = nullptr)
    {
        GameObject& go = GameObject::Create(name, parent ? parent : &canvasObject->transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        auto& img = go.AddComponent<Image>();
        img.SetColor(c);
        return img;
    }
    // The bounding box of pixels differing from white.
    Rect InkBounds()
    {
        // Inverted start values: the first inked pixel replaces all four, and x1 stays at -1 when
        // the display is blank.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        for (int y = 0; y < display->height(); ++y)
            for (int x = 0; x < display->width(); ++x)
                if (!Near(At(x, y), White, 30))
                {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        // The maxima are the last inked pixels, so one is added to make the far edges exclusive:
        // ink in columns 40 to 139 gives x 40 and width 100. A blank display gives an empty Rect.
        return x1 < 0 ? Rect{} : Rect::MinMax(x0, y0, x1 + 1, y1 + 1);
    }
    // Raw pointers to objects made afresh in SetUp; the fixture does not delete them itself.
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UIDrawTest, ImageCoversItsRectAtThreeWindowSizes)
{
    // a 200 x 100 unit box, 100 units right of the centre: scales with the canvas
    Image& img = AddImage("Box", Color(1, 0, 0), {100, 0}, {200, 100});
    // The last size has a different aspect from the others, so the scale there is a blend of the
    // width and height ratios: sqrt(300/720 * 320/1280), about 0.323.
    const struct
    {
        int w, h;
    } sizes[] = {{180, 320}, {360, 640}, {300, 320}};
    for (auto s : sizes)
    {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        display->Resize(s.w, s.h);
        Render();
        float k = canvas->scaleFactor();
        // The box sits 100 units right of the centre and is 200 wide, so the offset and half the
        // width cancel and its left edge is the middle of the window. At 180 x 320, k is 0.25 and
        // the box is x 90..140, y 147.5..172.5.
        Rect expected{s.w * 0.5f + 100 * k - 100 * k, s.h * 0.5f - 50 * k, 200 * k, 100 * k};
        Rect r = img.screenRect();
        EXPECT_NEAR(r.x, expected.x, 1e-3f);
        EXPECT_NEAR(r.width, expected.width, 1e-3f);
        // The layout rectangle is compared almost exactly, but ink falls on whole pixels: an edge
        // at 147.5 can only be met to within one.
        Rect ink = InkBounds();
        EXPECT_NEAR(ink.x, expected.x, 1.0f);
        EXPECT_NEAR(ink.y, expected.y, 1.0f);
        EXPECT_NEAR(ink.width, expected.width, 1.0f);
        EXPECT_NEAR(ink.height, expected.height, 1.0f);
        EXPECT_TRUE(Near(
            At(static_cast<int>(expected.center().x), static_cast<int>(expected.center().y)), Red));
    }
}

TEST_F(UIDrawTest, HierarchyOrderAndCanvasSortingDecideWhatIsOnTop)
{
    Image& back = AddImage("Back", Color(1, 0, 0), {0, 0}, {300, 300});
    AddImage("Front", Color(0, 1, 0), {0, 0}, {100, 100});
    Render();
    EXPECT_TRUE(Near(At(90, 160), Green));  // later sibling on top

    // a nested canvas with overrideSorting above another root canvas
    GameObject& other = GameObject::Create("Other");
    // This canvas has no parent canvas, so its sorting order of 5 lifts all of its content above
    // the first canvas, whatever the order inside that one.
    auto& otherCanvas = other.AddComponent<Canvas>();
    otherCanvas.SetSortingOrder(5);
    AddImage("Blue", Color(0, 0, 1), {0, 0}, {200, 200}, &other.transform());
    Render();
    EXPECT_TRUE(Near(At(90, 160), {0, 0, 255, 255}));

    // Raised hangs under Back, which is by now covered by both Front and Blue. Without the sorting
    // override its content would stay at that depth; with order 10 it rises above the other
    // canvas's 5.
    GameObject& raised = GameObject::Create("Raised", &back.transform());
    raised.AddComponent<RectTransform>().Stretch();
    auto& nested = raised.AddComponent<Canvas>();
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(10);
    AddImage("Yellow", Color(1, 1, 0), {0, 0}, {50, 50}, &raised.transform());
    Render();
    EXPECT_TRUE(Near(At(90, 160), {255, 255, 0, 255}));
    // Yellow is 50 units, about 12 px, so it ends near x 96. Blue spans x 65..115, so at x 110 it
    // must still show.
    EXPECT_TRUE(Near(At(90 + 20, 160), {0, 0, 255, 255}));

    // The list comes in paint order, bottom first, across all canvases: Yellow is last although
    // its parent, Back, is first.
    std::vector<Graphic*> all;
    Canvas::CollectAllGraphics(all);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->name(), "Back");
    EXPECT_EQ(all[1]->name(), "Front");
    EXPECT_EQ(all[2]->name(), "Blue");
    EXPECT_EQ(all[3]->name(), "Yellow");
    // Overriding the sorting changes when the nested canvas paints, not which canvas is its root.
    EXPECT_EQ(nested.rootCanvas(), canvas);
    EXPECT_EQ(nested.renderOrder(), 10);
}

TEST_F(UIDrawTest, PreserveAspectAndFillShrinkTheDrawnPart)
{
    // 400 x 200 units are 100 x 50 px here, covering x 40..140. The red tint makes the white
    // sprite visible against the background.
    Image& img = AddImage("Bar", Color(1, 0, 0), {0, 0}, {400, 200});
    img.SetSprite(SolidSprite(Color::white(), 32));  // square
    img.SetPreserveAspect(true);
    Render();
    Rect ink = InkBounds();  // 200 x 200 units at scale 0.25: 50 px square, centred
    EXPECT_NEAR(ink.width, 50, 1);
    EXPECT_NEAR(ink.height, 50, 1);
    EXPECT_NEAR(ink.x, 65, 1);

    // Aspect is released first so that the fill is measured over the full 100 px and not over the
    // 50 px square.
    img.SetPreserveAspect(false);
    img.SetType(Image::Type::Filled);
    img.SetFillAmount(0.25f);
    Render();
    ink = InkBounds();  // the left quarter of 100 px
    EXPECT_NEAR(ink.x, 40, 1);
    EXPECT_NEAR(ink.width, 25, 1);
    // Origin 1 fills from the right edge: 140 - 25 = 115.
    img.SetFillOrigin(1);
    Render();
    EXPECT_NEAR(InkBounds().x, 115, 1);
}

TEST_F(UIDrawTest, SlicedImageKeepsItsCorners)
{
    // 32 px sprite: a 8 px green frame around a red centre
    std::vector<std::uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            // The frame is the same on all four sides, so the result does not depend on which way
            // up the rows are stored.
            bool frame = x < 8 || y < 8 || x >= 24 || y >= 24;
            std::uint8_t* p = &px[(y * 32 + x) * 4];
            p[0] = frame ? 0 : 255;
            p[1] = frame ? 255 : 0;
            p[2] = 0;
            p[3] = 255;
        }
    auto sprite = Sprite::Create(Texture::FromPixels(32, 32, px), {0, 0, 32, 32}, {0.5f, 0.5f}, 100,
                                 {8, 8, 8, 8});
    Screen::SetResolution(720, 1280);
    display->Resize(720, 1280);  // scale 1: units are pixels
    // A white tint leaves the sprite's own green and red unchanged.
    Image& img = AddImage("Panel", Color::white(), {0, 0}, {400, 100});
    img.SetSprite(sprite);
    img.SetType(Image::Type::Sliced);
    Render();
    // x 160..560, y 590..690: the frame stays 8 px wide
    EXPECT_TRUE(Near(At(163, 640), Green));
    // This is 12 px in from the left edge, just past the 8 px frame. Plain stretching would widen
    // the frame to 8 * 400 / 32 = 100 px and make this pixel green.
    EXPECT_TRUE(Near(At(172, 640), Red));
    EXPECT_TRUE(Near(At(360, 593), Green));
    // The same check downwards, 10 px in: stretched, the frame would be 25 px high here.
    EXPECT_TRUE(Near(At(360, 600), Red));
    EXPECT_TRUE(Near(At(555, 686), Green));
}

TEST_F(UIDrawTest, TextIsDrawnInsideItsRectByAlignment)
{
    GameObject& go = GameObject::Create("Label", &canvasObject->transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.SetSizeDelta({600, 400});  // 150 x 100 px, x 15..165, y 110..210
    auto& text = go.AddComponent<Text>();
    text.SetText("Hop");
    text.SetFontSize(80);
    text.SetColor(Color::black());
    struct Case
    {
        TextAnchor anchor;
        int column, row;  // 0 left/upper .. 2 right/lower
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                          {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerRight, 2, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text.SetAlignment(c.anchor);
        Render();
        Rect ink = InkBounds();
        // Stops at a blank or nearly blank render, whose box would say nothing about alignment.
        ASSERT_GT(ink.width, 10);
        EXPECT_GE(ink.x, 15);
        EXPECT_LE(ink.xMax(), 165);
        EXPECT_GE(ink.y, 110);
        EXPECT_LE(ink.yMax(), 210);
        const float cx = ink.center().x, cy = ink.center().y;
        if (c.column == 0)
        {
            EXPECT_LT(cx, 60);
        }
        if (c.column == 1)
        {
            EXPECT_NEAR(cx, 90, 6);
        }
        if (c.column == 2)
        {
            EXPECT_GT(cx, 120);
        }
        if (c.row == 0)
        {
            // Upper means a larger y, as rows count from the bottom; the rect's middle is at y
            // 160.
            EXPECT_GT(cy, 180);
        }
        if (c.row == 1)
        {
            EXPECT_NEAR(cy, 160, 8);
        }
        if (c.row == 2)
        {
            EXPECT_LT(cy, 140);
        }
    }
}

TEST_F(UIDrawTest, TextWrapsAtTheRectWidth)
{
    GameObject& go = GameObject::Create("Label", &canvasObject->transform());
    go.AddComponent<RectTransform>().SetSizeDelta({400, 600});
    auto& text = go.AddComponent<Text>();
    text.SetText("one two three four five six");
    text.SetFontSize(60);
    // Rasterize is called directly, so no frame is needed before the size is read. The size is
    // compared with the rect in canvas units, not pixels.
    text.Rasterize(canvas->scaleFactor());
    Vector2 wrapped = text.renderedSize();
    EXPECT_LE(wrapped.x, 400.0f);
    text.SetWrap(false);
    text.Rasterize(canvas->scaleFactor());
    Vector2 single = text.renderedSize();
    EXPECT_GT(single.x, 400.0f);
    // Equal line counts would give a ratio near 1 and two lines one near 2, so 1.5 separates them.
    EXPECT_GT(wrapped.y, 1.5f * single.y);  // at least two lines
}

TEST_F(UIDrawTest, BestFitStepsDownUntilTheLinesFitAcrossAndDown)
{
    struct Case
    {
        const char* text;
        bool wrap;
        bool shrinks;
    };
    // One line of 60 px text is about 75 px high: the box holds one line.
    const Case cases[] = {
        {"Cat", true, false},                 // fits as it is
        {"Disponibilité", true, true},        // one word wider than the box
        {"1.07:59:59.4632310", false, true},  // a line that does not wrap
        {"one two three", true, true},        // wraps to lines the box cannot hold
    };
    for (const Case& c : cases)
    {
        GameObject& go = GameObject::Create("Fit", &canvasObject->transform());
        go.AddComponent<RectTransform>().SetSizeDelta({200, 80});
        auto& text = go.AddComponent<Text>();
        text.SetText(c.text);
        text.SetWrap(c.wrap);
        text.SetBestFit(true);
        // The largest size equals the fixed size used for the second measurement below, so text
        // that already fits must measure the same both times.
        text.SetMaxSize(60);
        text.SetMinSize(10);
        text.Rasterize(1.0f);
        const Vector2 fitted = text.renderedSize();
        EXPECT_LE(fitted.x, 200.0f) << c.text;
        EXPECT_LE(fitted.y, 80.0f) << c.text;
        text.SetBestFit(false);
        text.SetFontSize(60);
        text.Rasterize(1.0f);
        const Vector2 full = text.renderedSize();
        // Either dimension may show the shrinking, since wrapped text can lose height while its
        // width stays close to the box's.
        EXPECT_EQ(fitted.y < full.y || fitted.x < full.x, c.shrinks)
            << c.text << ": " << fitted.x << " x " << fitted.y << " against " << full.x << " x "
            << full.y;
    }
}

TEST_F(UIDrawTest, UnchangedTextNeverRendersAgain)
{
    GameObject& go = GameObject::Create("Score", &canvasObject->transform());
    go.AddComponent<RectTransform>().SetSizeDelta({400, 200});
    auto& text = go.AddComponent<Text>();
    text.SetText("12");
    Render();
    // The counter is shared by all Text objects, so the test compares against this starting value
    // and keeps a single label in the scene.
    const int after = Text::rasterCount();
    Frames(5);
    text.SetColor({1, 0, 0, 0.5f});  // tint only
    Frames(2);
    EXPECT_EQ(Text::rasterCount(), after);
    text.SetText("13");
    Frames(3);
    // One new raster over three frames: the change is rendered once and then reused.
    EXPECT_EQ(Text::rasterCount(), after + 1);
    display->Resize(360, 640);  // a new scale factor: rasterised for the new density
    Frames(2);
    EXPECT_EQ(Text::rasterCount(), after + 2);
}

TEST_F(UIDrawTest, SpotlightImageDarkensAroundTheHole)
{
    GameObject& go = GameObject::Create("Mask", &canvasObject->transform());
    go.AddComponent<RectTransform>().Stretch();
    auto& img = go.AddComponent<Image>();
    auto mat = std::make_shared<Material>("Spotlight");
    // Both coordinates are fractions of the display's width, hence 160 / 180 for y; the radius is
    // 0.1 * 180 = 18 px. These numbers hold for the 180 x 320 display.
    mat->SetVector("_myVec", {0.5f, 160.0f / 180.0f, 0.1f, 0});  // screen centre, 18 px
    mat->SetVector("_aspRatio", {180.0f / 320.0f, 0, 0, 0});
    mat->SetVector("_alpha", {0.84f, 0, 0, 0});
    img.SetMaterial(mat);
    Render();
    EXPECT_TRUE(Near(At(90, 160), White));
    // Far outside the hole, black at 0.84 alpha over white leaves 255 * 0.16, about 41.
    EXPECT_TRUE(Near(At(10, 300), {41, 41, 41, 255}));
}

}  // namespace

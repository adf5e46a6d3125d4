/*
 * Renders small scenes into an off-screen 180 x 320 display and compares single pixels with
 * colours worked out by hand. Most tests follow one path: create game objects with sprite, line or
 * overlay components, run a frame, then read the result with At, whose y counts up from the
 * bottom. The expected positions rest on one scale, 32 pixels per world unit with the world origin
 * at pixel (90, 160) while the camera is unmoved. Other tests skip the picture and check the
 * numbers behind it, such as dot distances, spotlight darkness and art scales. The sprite library
 * is a shared instance, so a test that uses it opens its own folder first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "HeadlessScene.h"
#include "engine/core/Log.h"
#include "engine/render/IOverlayDrawer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpotlightLayer.h"
#include "engine/render/SpriteLibrary.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::Near;

namespace
{

const Color32 White{255, 255, 255, 255};
const Color32 Red{255, 0, 0, 255};
const Color32 Blue{0, 0, 255, 255};

// Adds nothing of its own: the camera, display, AddSprite, Render and At used below all come from
// HeadlessScene. The separate name only groups the tests.
class RenderTest : public testsupport::HeadlessScene
{
};

// The unit square at (1, 1) has its centre at 90 + 32 = 122 and 160 + 32 = 192. Two probes lie
// just inside a corner and at the centre, two lie 2 pixels beyond an edge (104 against 106, 210
// against 208), so a shift or size error of a few pixels shows up. The world origin, a whole unit
// away diagonally, must stay background.
TEST_F(RenderTest, SpriteCoversItsWorldRectInItsColour)
{
    AddSprite("Red", Color(1, 0, 0), {1, 1, 0});  // world 0.5..1.5 -> pixels x 106..138, y 176..208
    Render();
    EXPECT_TRUE(Near(At(122, 192), Red));
    EXPECT_TRUE(Near(At(107, 177), Red));
    EXPECT_TRUE(Near(At(104, 192), White));
    EXPECT_TRUE(Near(At(122, 210), White));
    EXPECT_TRUE(Near(At(90, 160), White));
}

TEST_F(RenderTest, SortingLayerThenOrderThenCreationDecideWhatIsOnTop)
{
    struct Case
    {
        const char* redLayer;
        int redOrder;
        const char* blueLayer;
        int blueOrder;
        Color32 top;
    };
    // The rows go from the weakest rule to the strongest. The last two give the losing sprite the
    // higher order, 99 against 0 and 5 against -5, so they fail if order is compared before layer.
    const Case cases[] = {
        {"Default", 0, "Default", 0, Blue},     // same: the later one
        {"Default", 1, "Default", 0, Red},      // higher order wins
        {"Foreground", 0, "Default", 99, Red},  // layer beats order
        {"Background", 5, "Default", -5, Blue},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.redLayer << " " << c.redOrder << " vs " << c.blueLayer
                                        << " " << c.blueOrder);
        // Red must be created before blue: the first case has equal layers and orders, and expects
        // the later sprite on top.
        auto& red = AddSprite("Red", Color(1, 0, 0), {0, 0, 0});
        auto& blue = AddSprite("Blue", Color(0, 0, 1), {0, 0, 0});
        red.SetSortingLayerName(c.redLayer);
        red.SetSortingOrder(c.redOrder);
        blue.SetSortingLayerName(c.blueLayer);
        blue.SetSortingOrder(c.blueOrder);
        Render();
        EXPECT_TRUE(Near(At(90, 160), c.top));
        // Inactive objects are not drawn, so switching both off keeps them out of the next case's
        // picture whenever the destruction itself takes effect.
        red.gameObject().SetActive(false);
        blue.gameObject().SetActive(false);
        Destroy(red.gameObject());
        Destroy(blue.gameObject());
    }
}

// Half-transparent red over white keeps red at 255 and leaves green and blue at 255 * 0.5, about
// 128. The blue sprites sit 2 units, 64 pixels, to either side; one has its renderer disabled and
// the other its whole object inactive, and both places must show plain background.
TEST_F(RenderTest, AlphaAndDisabledRenderers)
{
    auto& half = AddSprite("Half", Color(1, 0, 0), {0, 0, 0});
    half.SetColor({1, 1, 1, 0.5f});
    auto& hidden = AddSprite("Hidden", Color(0, 0, 1), {2, 0, 0});
    hidden.SetEnabled(false);
    auto& inactive = AddSprite("Inactive", Color(0, 0, 1), {-2, 0, 0});
    inactive.gameObject().SetActive(false);
    Render();
    EXPECT_TRUE(Near(At(90, 160), {255, 128, 128, 255}));
    EXPECT_TRUE(Near(At(90 + 64, 160), White));
    EXPECT_TRUE(Near(At(90 - 64, 160), White));
}

TEST_F(RenderTest, CameraMovementShiftsTheWorld)
{
    AddSprite("Red", Color(1, 0, 0), {0, 0, 0});
    camera->transform().SetPosition({2, -1, 0});
    Render();
    // the sprite at the origin is now 2 units left of and 1 above the centre
    EXPECT_TRUE(Near(At(90 - 64, 160 + 32), Red));
    EXPECT_TRUE(Near(At(90, 160), White));

    // The two conversions are checked as inverses with the camera moved: the origin lands at x =
    // 90 - 64 = 26 and y = 160 + 32 = 192, and that pixel leads back to the origin.
    Vector3 s = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(s.x, 26.0f);
    EXPECT_FLOAT_EQ(s.y, 192.0f);
    Vector3 w = camera->ScreenToWorldPoint({26, 192, 0});
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    EXPECT_NEAR(w.y, 0.0f, 1e-5f);
}

TEST_F(RenderTest, RotatedAndFlippedSprite)
{
    // left half red, right half blue
    std::vector<std::uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            // Four bytes per pixel in the order red, green, blue, alpha. The colour depends on x
            // only, so the picture is the same whichever row counts as the top.
            std::uint8_t* p = &px[(y * 32 + x) * 4];
            p[0] = x < 16 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 16 ? 0 : 255;
            p[3] = 255;
        }
    // 32 pixels at 32 pixels per unit make a sprite one unit wide, covering x 74..106 on screen.
    // The probes at 80 and 100 therefore fall in the left and the right half.
    auto sprite = Sprite::Create(Texture::FromPixels(32, 32, px), {0.5f, 0.5f}, 32.0f);
    GameObject& go = GameObject::Create("Split");
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.SetSprite(sprite);
    Render();
    EXPECT_TRUE(Near(At(80, 160), Red));
    EXPECT_TRUE(Near(At(100, 160), Blue));
    sr.SetFlipX(true);
    Render();
    EXPECT_TRUE(Near(At(80, 160), Blue));
    sr.SetFlipX(false);
    go.transform().SetRotation(90);  // counter-clockwise: the left half goes down
    Render();
    EXPECT_TRUE(Near(At(90, 150), Red));
    EXPECT_TRUE(Near(At(90, 170), Blue));
}

// A component that is also an overlay drawer. It counts its calls, so a test can tell how often
// the renderer asked it to draw, which the pixels alone would not show.
struct FullScreenTint : Component, IOverlayDrawer
{
    Color color;
    int calls = 0;
    void OnOverlay() override
    {
        ++calls;
        Overlay::DrawFullScreen(color);
    }
};

TEST_F(RenderTest, OverlayDrawsOnTopWithItsAlphaOncePerFrame)
{
    AddSprite("Red", Color(1, 0, 0), {0, 0, 0});
    auto& fader = GameObject::Create("Fader").AddComponent<FullScreenTint>();
    fader.color = {0, 0, 0, 0.25f};
    Render();
    EXPECT_EQ(fader.calls, 1);
    // Black at alpha 0.25 leaves three quarters of what lies beneath: 255 * 0.75 is about 191. The
    // sprite and the bare background are both dimmed, so the tint covers the whole screen and
    // comes after the sprites.
    EXPECT_TRUE(Near(At(90, 160), {191, 0, 0, 255}));
    EXPECT_TRUE(Near(At(5, 5), {191, 191, 191, 255}));
    fader.color = {0, 0, 0, 1};
    Frames(2);
    // One call from the first Render and two from Frames(2). After the component is disabled the
    // count has to stay at 3 and the undimmed red returns.
    EXPECT_EQ(fader.calls, 3);
    EXPECT_TRUE(Near(At(90, 160), {0, 0, 0, 255}));
    fader.SetEnabled(false);
    Render();
    EXPECT_EQ(fader.calls, 3);
    EXPECT_TRUE(Near(At(90, 160), Red));
}

// Passes its material to the overlay call, so the test steers the hole only through the vectors
// set on that material.
struct Spotlight : Component, IOverlayDrawer
{
    Material material{"Spotlight"};
    void OnOverlay() override { Overlay::DrawSpotlight(material); }
};

TEST_F(RenderTest, SpotlightIsClearInTheHoleAndDarkOutside)
{
    auto& spot = GameObject::Create("Spot").AddComponent<Spotlight>();
    // centre at pixel (90, 200): x = 90 / 180, y = 200 / (aspect * 320) = 200 / 180
    const float aspect = 180.0f / 320.0f;
    // Centre and radius are all measured in screen widths, the vertical position included: 0.2 *
    // 180 gives the 36 pixel radius.
    spot.material.SetVector("_myVec", {0.5f, 200.0f / 180.0f, 0.2f, 0});  // radius 36 px
    spot.material.SetVector("_aspRatio", {aspect, 3, 0, 0});
    spot.material.SetVector("_alpha", {0.8f, 0, 0, 0});
    Render();
    EXPECT_TRUE(Near(At(90, 200), White));
    EXPECT_TRUE(Near(At(90 + 25, 200), White));  // within 0.85 of the radius
    // Outside the hole the overlay darkens by the x of _alpha: 255 * (1 - 0.8) = 51.
    const Color32 dark{51, 51, 51, 255};
    EXPECT_TRUE(Near(At(90 + 45, 200), dark));  // beyond 1.15 of it
    EXPECT_TRUE(Near(At(10, 10), dark));
    EXPECT_TRUE(Near(At(170, 310), dark));
    // Half of the 0.8 darkness applies here, which puts the value near 255 * 0.6 = 153. The wide
    // bounds check that the edge is a ramp without fixing its exact shape.
    Color32 edge = At(90 + 36, 200);  // on the radius: half way
    EXPECT_GT(edge.r, 100);
    EXPECT_LT(edge.r, 200);

    spot.material.SetVector("_alpha", {0.0f, 0, 0, 0});
    Render();
    EXPECT_TRUE(Near(At(10, 10), White));
}

// Checks the darkness function directly, without a frame and before any alpha is applied, so it
// runs from 0 in the hole to 1 outside. The ramp lies between 0.85 and 1.15 of the radius: 0.84 is
// still fully clear, 1.16 already fully dark, and the radius itself gives 0.5.
TEST_F(RenderTest, SpotlightMathInScreenWidths)
{
    const Vector2 screen{720, 1280};
    const Vector4 asp{720.0f / 1280.0f, 0, 0, 0};
    const Vector4 hole{0.25f, 0.5f, 0.1f, 0};  // centre pixel (180, 360), radius 72 px
    EXPECT_FLOAT_EQ(SpotlightLayer::Darkness({180, 360}, screen, hole, asp), 0.0f);
    EXPECT_FLOAT_EQ(SpotlightLayer::Darkness({180, 360 + 0.84f * 72}, screen, hole, asp), 0.0f);
    EXPECT_FLOAT_EQ(SpotlightLayer::Darkness({180 + 1.16f * 72, 360}, screen, hole, asp), 1.0f);
    EXPECT_NEAR(SpotlightLayer::Darkness({180 + 72, 360}, screen, hole, asp), 0.5f, 1e-3f);
    // no aspect given: the screen's own
    EXPECT_FLOAT_EQ(SpotlightLayer::Darkness({180, 360}, screen, hole, {}), 0.0f);
    // zero radius: all dark
    EXPECT_FLOAT_EQ(SpotlightLayer::Darkness({180, 360}, screen, {0.25f, 0.5f, 0, 0}, asp), 1.0f);
}

// Builds a whole engine scene, runs the given number of frames and returns the RGBA bytes of the
// last one. Everything it sets up is taken down again before it returns, so two calls in a row
// start from the same state.
std::vector<std::uint8_t> RenderScene(int frames)
{
    auto display = Display::CreateHeadless(180, 320, 320.0f);
    RenderSystem renderer(display.get());
    Engine::Instance().AddSystem(&renderer);
    GameObject& cam = GameObject::Create("Main Camera");
    cam.AddComponent<Camera>().SetBackgroundColor(Color::Hex(0x336699));
    // Rotation, uneven scale and partly transparent colours bring edge coverage and blending into
    // the picture, where small differences in arithmetic would change bytes.
    for (int i = 0; i < 5; ++i)
    {
        GameObject& go = GameObject::Create("S");
        go.transform().SetPosition({i - 2.0f, i * 0.5f - 1.0f, 0});
        go.transform().SetRotation(i * 17.0f);
        go.transform().SetLocalScale({1.5f, 0.7f, 1});
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.SetSprite(
            testsupport::HeadlessScene::SolidSprite(Color(0.2f * i, 1 - 0.2f * i, 0.5f, 0.7f)));
    }
    auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions(std::vector<Vector2>{{-2, -3}, {0, 0}, {2, 3}});
    line.SetWidth(0.3f);
    line.SetDotSpacing(0.5f);
    line.SetStartColor(Color(1, 1, 0));
    line.SetEndColor(Color(0, 1, 1, 0.5f));
    // A fixed time step, not the clock, keeps anything that depends on time equal between runs.
    for (int i = 0; i < frames; ++i) Engine::Instance().Frame(1.0 / 60.0);
    std::vector<std::uint8_t> pixels;
    display->ReadPixels(pixels);
    // The engine was given the address of a local object, so the renderer has to be removed before
    // this function ends. The pixels are read first, while the scene and display still exist.
    Engine::Instance().RemoveSystem(&renderer);
    Engine::Instance().Reset();
    return pixels;
}

// Based on EngineFixture and not HeadlessScene, because RenderScene brings its own display,
// renderer and camera.
class Determinism : public testsupport::EngineFixture
{
};

TEST_F(Determinism, SameSceneRendersToTheSameBytes)
{
    std::vector<std::uint8_t> a = RenderScene(3);
    std::vector<std::uint8_t> b = RenderScene(3);
    ASSERT_EQ(a.size(), 180u * 320u * 4u);
    EXPECT_TRUE(a == b);
    // and the scene drew something besides the background
    std::size_t differing = 0;
    // Counts pixels that differ from the background 0x336699 in at least one colour channel.
    // Without this, two equally empty pictures would pass the comparison above.
    for (std::size_t i = 0; i < a.size(); i += 4)
        differing += a[i] != 0x33 || a[i + 1] != 0x66 || a[i + 2] != 0x99;
    EXPECT_GT(differing, 1000u);
}

TEST_F(RenderTest, ScreenshotIsThePngOfTheFrame)
{
    AddSprite("Red", Color(1, 0, 0), {0, 0, 0});
    Render();
    const testsupport::TempDir temp;
    const std::string path = temp.File("render_shot.png");
    ASSERT_TRUE(display->SaveScreenshot(path));
    int w = 0, h = 0;
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(ImageCodec::LoadPng(path, w, h, png));
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    // row 0 of the file is the top of the screen
    auto px = [&](int x, int yFromBottom)
    {
        // Turns a height counted from the bottom into a file row: with H at 320, y 160 is row 159
        // and y 300 is row 19.
        const std::uint8_t* p = &png[((H - 1 - yFromBottom) * W + x) * 4];
        return Color32{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(px(90, 160), At(90, 160));
    EXPECT_EQ(px(3, 300), At(3, 300));
    EXPECT_EQ(px(90, 160).a, 255);
    std::remove(path.c_str());
}

TEST_F(RenderTest, DotsSitOnePeriodApartAndScrollWithTheTextureOffset)
{
    auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    // The bend matters: distances run along the path, so 1.25 lies a quarter of the way up the
    // second leg.
    line.SetPositions(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}});  // length 2
    line.SetDotSpacing(0.5f);
    struct Case
    {
        float offset;
        std::vector<float> distances;
    };
    // Dots start half a period in, at 0.25, and an offset moves them by minus offset times the
    // spacing. With -0.5 they move 0.25 forward, a new dot enters at 0 and the last one reaches
    // 2.0, so both ends of the line count as on it.
    const Case cases[] = {
        {0.0f, {0.25f, 0.75f, 1.25f, 1.75f}},
        {-0.5f, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}},     // scrolled half a period towards the end
        {-0.25f, {0.375f, 0.875f, 1.375f, 1.875f}},  // a quarter period: 0.125 units
        {-1.0f, {0.25f, 0.75f, 1.25f, 1.75f}},       // a whole period: same pattern
    };
    std::vector<float> got;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        line.material()->SetMainTextureOffset({c.offset, 0});
        line.DotDistances(got);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(got.size(), c.distances.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.distances[i], 1e-4f);
    }
    // No spacing means no dots. The list still holds the last case's four distances, so this also
    // checks that the call clears it.
    line.SetDotSpacing(0.0f);
    line.DotDistances(got);
    EXPECT_TRUE(got.empty());
}

TEST_F(RenderTest, DottedLineDrawsRoundDotsWithGaps)
{
    auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions(std::vector<Vector2>{{-2, 0}, {2, 0}});
    line.SetWidth(0.25f);      // 8 px dots
    line.SetDotSpacing(1.0f);  // centres at -1.5, -0.5, 0.5, 1.5
    // Blue on purpose: the dots must come out red from the emission colour, so a tint that still
    // showed through would be caught.
    line.SetStartColor(Color(0, 0, 1));
    line.SetEndColor(Color(0, 0, 1));
    line.material()->SetColor("_EmissionColor",
                              Color(1, 0, 0));  // the angle colour replaces the tint
    Render();
    for (float x : {-1.5f, -0.5f, 0.5f, 1.5f})
        EXPECT_TRUE(Near(At(static_cast<int>(90 + x * 32), 160), Red, 8)) << x;
    EXPECT_TRUE(Near(At(90, 160), White));           // gap between dots
    // Directly above the dot centred on x 106. At 6 pixels it is past the 4 pixel radius.
    EXPECT_TRUE(Near(At(90 + 16, 160 + 6), White));  // beside a dot: round, 4 px radius
}

// The aim arc fades from its start colour to its end colour along its length.
TEST_F(RenderTest, DotsTakeTheColourBetweenStartAndEndAtTheirDistance)
{
    auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions(std::vector<Vector2>{{-2, 0}, {2, 0}});
    line.SetWidth(0.25f);
    line.SetDotSpacing(1.0f);  // dots at 1/8, 3/8, 5/8 and 7/8 of the length
    line.SetStartColor(Color(1, 0, 0));
    line.SetEndColor(Color(0, 0, 1));
    Render();
    for (float x : {-1.5f, -0.5f, 0.5f, 1.5f})
    {
        // Distance from the left end over the length of 4. The first dot, at x = -1.5, has t =
        // 0.125 and so expects red 223 and blue 32.
        const float t = (x + 2.0f) / 4.0f;
        const Color32 expected{static_cast<std::uint8_t>(255 * (1 - t) + 0.5f), 0,
                               static_cast<std::uint8_t>(255 * t + 0.5f), 255};
        EXPECT_TRUE(Near(At(static_cast<int>(90 + x * 32), 160), expected, 8)) << x;
    }
}

TEST_F(RenderTest, LinesSortAmongSpritesByOrderAndDrawLastAtEqualOrder)
{
    struct Case
    {
        int lineOrder;
        int spriteOrder;
        Color32 top;
    };
    // The aim arc sits between the poles and the cat: order decides, a
    // line only wins a tie.
    const Case cases[] = {{5, 20, Red}, {20, 5, Blue}, {7, 7, Blue}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "line " << c.lineOrder << " sprite " << c.spriteOrder);
        auto& sprite = AddSprite("Red", Color(1, 0, 0), {0, 0, 0});
        sprite.SetSortingOrder(c.spriteOrder);
        GameObject& lineObject = GameObject::Create("Line");
        auto& line = lineObject.AddComponent<LineRenderer>();
        line.SetPositions(std::vector<Vector2>{{-0.5f, 0}, {0.5f, 0}});
        line.SetWidth(0.25f);
        line.SetDotSpacing(1.0f);  // one dot, at the centre
        line.material()->SetColor("_EmissionColor", Color(0, 0, 1));
        line.SetSortingOrder(c.lineOrder);
        Render();
        EXPECT_TRUE(Near(At(90, 160), c.top, 8));
        // Both objects must be gone before the next case. A blue line left from the second case,
        // at order 20, would cover the third one's tie at 7 and make it pass untested.
        Destroy(sprite.gameObject());
        Destroy(lineObject);
        Frames(1);
    }
}

TEST_F(RenderTest, MissingSpriteGivesAMagentaPlaceholderAndOneLogLine)
{
    SpriteLibrary& lib = SpriteLibrary::Instance();
    const testsupport::TempDir temp;
    lib.Open(temp.File("no_such_art"), 1);
    // Clears earlier messages, so the one found below can only come from the Get calls.
    Log::ClearHistory();
    auto a = lib.Get("not_there");
    auto b = lib.Get("not_there");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->placeholder());
    // Compares pointers: asking again for a missing name hands back the same placeholder.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(Log::Contains("missing sprite not_there"));
    GameObject& go = GameObject::Create("Missing");
    go.AddComponent<SpriteRenderer>().SetSprite(a);
    Render();
    EXPECT_TRUE(Near(At(90, 160), {255, 0, 255, 255}));
}

// The same box is written as 40 x 20 in the 1x folder and 80 x 40 in 2x. World and native sizes
// must not depend on the density, 40 / 100 and 80 / 2 / 100 both being 0.4, while the border is
// given in the texture's own pixels and grows from 5 to 10.
TEST_F(RenderTest, LibraryReadsPivotAndDensityFromTheManifest)
{
    const testsupport::TempDir temp;
    const std::string dir = temp.File("art_lib");
    std::system(("mkdir -p " + dir + "/1x " + dir + "/2x").c_str());
    {
        std::FILE* f = std::fopen((dir + "/sprites.json").c_str(), "w");
        std::fputs(
            R"({"box": {"kind": "world", "pivot": [0.0, 0.0], "ppu": 100, "border": [2, 3, 4, 5]}})",
            f);
        // The manifest must be closed, and so written out, before Open reads it.
        std::fclose(f);
    }
    std::vector<std::uint8_t> px(40 * 20 * 4, 200);
    ASSERT_TRUE(ImageCodec::WritePng(dir + "/1x/box.png", 40, 20, px.data(), 40 * 4));
    std::vector<std::uint8_t> px2(80 * 40 * 4, 200);
    ASSERT_TRUE(ImageCodec::WritePng(dir + "/2x/box.png", 80, 40, px2.data(), 80 * 4));
    for (int density : {1, 2})
    {
        SCOPED_TRACE(density);
        SpriteLibrary& lib = SpriteLibrary::Instance();
        ASSERT_TRUE(lib.Open(dir, density));
        auto s = lib.Get("box");
        EXPECT_FALSE(s->placeholder());
        EXPECT_EQ(s->pivot(), Vector2(0, 0));
        // the same size in the world and in the UI at both densities
        EXPECT_FLOAT_EQ(s->worldSize().x, 0.4f);
        EXPECT_FLOAT_EQ(s->nativeSize().y, 20.0f);
        EXPECT_FLOAT_EQ(s->border().w, 5.0f * density);
    }
    EXPECT_EQ(SpriteLibrary::DensityFor(720, 1280), 1);
    EXPECT_EQ(SpriteLibrary::DensityFor(1080, 1920), 2);
}

TEST_F(RenderTest, LibraryKeepsArtAtTheScreensDensityWithTheArtsSizes)
{
    struct Case
    {
        int width, height, density;
        float scale;
    };
    // The expected scale is the screen against 720 x 1280 times the density, rounded up to the
    // next eighth and at most 1 here. 600 / 720 = 0.83 becomes 0.875, and 100 / 1440 = 0.07
    // becomes 0.125. An empty screen gives 1.
    const Case cases[] = {
        {540, 960, 1, 0.75f},  {720, 1280, 1, 1.0f}, {1080, 1920, 2, 0.75f},
        {1440, 2560, 2, 1.0f}, {360, 640, 1, 0.5f},  {600, 1067, 1, 0.875f},  // rounded up
        {700, 1244, 1, 1.0f},  {1280, 720, 1, 1.0f},  // landscape: the height decides
        {100, 100, 2, 0.125f}, {0, 0, 1, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SpriteLibrary::StorageScaleFor(c.width, c.height, c.density), c.scale)
            << c.width << " x " << c.height << " at " << c.density << "x";

    const testsupport::TempDir temp;
    const std::string dir = temp.File("art_scaled");
    std::system(("mkdir -p " + dir + "/1x").c_str());
    {
        std::FILE* f = std::fopen((dir + "/sprites.json").c_str(), "w");
        std::fputs(R"({"box": {"kind": "ui", "pivot": [0.5, 0.5], "border": [4, 4, 4, 4]}})", f);
        std::fclose(f);
    }
    std::vector<std::uint8_t> px(40 * 20 * 4, 200);
    ASSERT_TRUE(ImageCodec::WritePng(dir + "/1x/box.png", 40, 20, px.data(), 40 * 4));
    SpriteLibrary& lib = SpriteLibrary::Instance();
    ASSERT_TRUE(lib.Open(dir, 1));
    SpriteRenderer& shown = GameObject::Create("Box").AddComponent<SpriteRenderer>();
    shown.SetSprite(lib.Get("box"));
    Render();
    const Color32 full = At(90, 160);
    // The box was already handed out at full size, so the library is opened afresh and the scale
    // set before the next Get.
    ASSERT_TRUE(lib.Open(dir, 1));
    lib.ScaleArtTo(540, 960);
    auto s = lib.Get("box");
    shown.SetSprite(s);
    Render();
    // Sizes, borders and layout are the art's; the device holds three quarters.
    EXPECT_FLOAT_EQ(s->nativeSize().x, 40.0f);
    EXPECT_FLOAT_EQ(s->border().x, 4.0f);
    EXPECT_EQ(s->texture()->width(), 40);
    // 40 * 0.75 = 30 across and 20 * 0.75 = 15 down, while width() still reports the art's 40.
    EXPECT_EQ(s->texture()->nativeWidth(), 30);
    EXPECT_EQ(s->texture()->nativeHeight(), 15);
    EXPECT_TRUE(Near(At(90, 160), full, 2));
    // Opening the library again starts from the art's own size.
    ASSERT_TRUE(lib.Open(dir, 1));
    EXPECT_FLOAT_EQ(lib.storageScale(), 1.0f);
}

}  // namespace

namespace
{
// A package with one density only (the web page's art packages): the screen's
// density asks for the folder that is not there, and the other one is drawn.
TEST_F(RenderTest, LibraryDrawsTheOnlyDensityAPackageCarries)
{
    struct Case
    {
        int carried;
        int asked;
    };
    for (const Case c : {Case{1, 2}, Case{2, 1}, Case{2, 2}})
    {
        SCOPED_TRACE(testing::Message() << "carried " << c.carried << " asked " << c.asked);
        // The folder name depends only on the carried density, and 2 occurs twice in the list. The
        // rm -rf below clears what an earlier case or run left there, so that just the one density
        // folder exists.
        const std::string dir = testing::TempDir() + "art_only_" + std::to_string(c.carried) + "x";
        std::system(
            ("rm -rf " + dir + " && mkdir -p " + dir + "/" + std::to_string(c.carried) + "x")
                .c_str());
        std::FILE* f = std::fopen((dir + "/sprites.json").c_str(), "w");
        std::fputs(R"({"box": {"pivot": [0.5, 0.5], "ppu": 100}})", f);
        std::fclose(f);
        const int w = 40 * c.carried, h = 20 * c.carried;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 200);
        ASSERT_TRUE(ImageCodec::WritePng(dir + "/" + std::to_string(c.carried) + "x/box.png", w, h,
                                         px.data(), w * 4));
        SpriteLibrary& lib = SpriteLibrary::Instance();
        ASSERT_TRUE(lib.Open(dir, c.asked));
        // The library reports the density it found, not the one asked for.
        EXPECT_EQ(lib.density(), c.carried);
        auto s = lib.Get("box");
        EXPECT_FALSE(s->placeholder());
        // Sizes must follow the carried density. Dividing by the asked one would give 0.2 for
        // carried 1 and asked 2, and 0.8 for carried 2 and asked 1.
        EXPECT_FLOAT_EQ(s->worldSize().x, 0.4f);
    }
}
}  // namespace

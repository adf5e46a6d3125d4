// The kept frame of a RenderDevice: what it draws must be what drawing every
// call at once draws, pixel for pixel, while costing fewer calls. Two devices
// on SDL software renderers of their own take the same calls, one kept
// (retained) and one immediate, and their surfaces are compared.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"

using namespace engine;

namespace
{

constexpr int W = 64;
constexpr int H = 48;

std::vector<std::uint8_t> Solid(int w, int h, Color32 c)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
    {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return px;
}

// The textures a scene draws; each screen has its own (a texture keeps one
// upload, to the renderer it was last drawn with).
struct Art
{
    std::shared_ptr<Texture> red = Texture::FromPixels(8, 8, Solid(8, 8, {255, 0, 0, 255}));
    std::shared_ptr<Texture> glass = Texture::FromPixels(8, 8, Solid(8, 8, {0, 0, 255, 128}));
    std::shared_ptr<Texture> wall = Texture::FromPixels(4, 4, Solid(4, 4, {0, 160, 0, 255}));
};

// A surface, its software renderer, a device over it and its art.
struct Screen
{
    explicit Screen(RenderDevice::Mode mode)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        device = std::make_unique<RenderDevice>(renderer, mode);
        device->SetSize(W, H);
    }
    ~Screen()
    {
        device.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<std::uint8_t> Pixels() const
    {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
        return {p, p + static_cast<std::size_t>(surface->pitch) * H};
    }
    // An 8 x 8 texture the caller updates; the caller destroys it.
    SDL_Texture* StreamingTexture() const
    {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, 8, 8);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RenderDevice> device;
    Art art;
};

void Quad(RenderDevice& d, Texture& t, float x, float y, float w, float h, Color c = Color::white())
{
    const Vector2 corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
    static const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    d.DrawQuad(t, corners, uvs, c);
}

class DrawListTest : public ::testing::Test
{
protected:
    using Scene = std::function<void(RenderDevice&, Art&)>;
    // Draws `frame` on both screens and submits; the retained one's stats.
    DrawList::Stats Both(Screen& kept, Screen& now, const Scene& frame)
    {
        frame(*now.device, now.art);
        now.device->Submit();
        frame(*kept.device, kept.art);
        kept.device->Submit();
        return kept.device->list()->stats();
    }
};

TEST_F(DrawListTest, WhatFramesAtRestShareIsCopiedFromTheCacheWithTheSamePixels)
{
    Screen kept(RenderDevice::Mode::Retained), now(RenderDevice::Mode::Immediate);
    float skyShade = 0.4f, x = 5;
    auto scene = [&](RenderDevice& d, Art& a)
    {
        d.Clear(Color(0.2f, 0.3f, skyShade));
        // Two see-through layers over the whole screen: worth caching.
        Quad(d, *a.glass, 0, 0, W, H, Color(1, 1, 1, 0.5f));
        Quad(d, *a.glass, -4, -4, W + 8, H + 8, Color(0.5f, 1, 1, 0.3f));
        Rect clip{0, 0, 30, 30};
        d.SetClip(&clip);
        Quad(d, *a.red, x, 4, 20, 20);
        d.SetClip(nullptr);
        d.FillRect({40, 30, 10, 10}, Color(1, 1, 0, 0.5f));
    };
    struct Step
    {
        float skyShade, x;
        bool cached;
    };
    const Step steps[] = {
        {0.4f, 5, false}, {0.4f, 5, false},  // twice alike: not yet
        {0.4f, 5, true},  {0.4f, 5, true},   // the whole frame from the cache
        {0.4f, 9, true},  {0.4f, 9, true},   // the layers under the moved quad
        {0.6f, 9, false},                    // the first call changed: drawn in full
        {0.6f, 3, false}, {0.6f, 3, true},   // alike since the change: cached again
    };
    int i = 0;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "step " << i++);
        skyShade = s.skyShade;
        x = s.x;
        const DrawList::Stats st = Both(kept, now, scene);
        EXPECT_EQ(st.cached, s.cached);
        EXPECT_EQ(st.sdlCalls < st.commands - 2, s.cached);  // two clip calls are not draws
        EXPECT_EQ(kept.Pixels(), now.Pixels());
    }
}

TEST_F(DrawListTest, CallsAtRestAfterAMovingOneAreCachedWhereTheyDoNotOverlapIt)
{
    // Layers worth caching, then a quad that moves every frame, then a badge
    // and a button at rest: each is drawn into the cache ahead of its turn
    // while the quad is clear of it, the badge not once the quad reaches it
    // (its pixels depend on being drawn after the quad), and the button not
    // under a clip.
    Screen kept(RenderDevice::Mode::Retained), now(RenderDevice::Mode::Immediate);
    float x = 2;
    bool clipButton = false;
    auto scene = [&](RenderDevice& d, Art& a)
    {
        d.Clear(Color(0.2f, 0.3f, 0.4f));
        Quad(d, *a.glass, 0, 0, W, H, Color(1, 1, 1, 0.5f));
        Quad(d, *a.glass, -4, -4, W + 8, H + 8, Color(0.5f, 1, 1, 0.3f));
        Quad(d, *a.red, x, 4, 10, 10);                         // moves
        Quad(d, *a.glass, 20, 8, 8, 8, Color(1, 1, 1, 0.8f));  // over the quad's path
        const Rect clip{40, 30, 20, 16};
        if (clipButton)
            d.SetClip(&clip);
        Quad(d, *a.wall, 40, 30, 16, 12);  // the button, clear of it
        d.SetClip(nullptr);
    };
    struct Step
    {
        float x;
        bool clipButton;
        bool cached;
        int lifted;
    };
    const Step steps[] = {
        {2, false, false, 0}, {3, false, false, 0},  // alike once, then twice
        {4, false, true, 2},  {5, false, true, 2},   // the badge and the button from the cache
        {24, false, true, 1},                        // under the badge: drawn after the quad
        {6, false, true, 1},                         // clear of it again, not yet worth a fill
        {7, true, true, 1},                          // a clipped button is drawn in its turn
        {8, true, true, 1},
    };
    int i = 0;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "step " << i++);
        x = s.x;
        clipButton = s.clipButton;
        const DrawList::Stats st = Both(kept, now, scene);
        EXPECT_EQ(st.cached, s.cached);
        EXPECT_EQ(st.lifted, s.lifted);
        EXPECT_EQ(kept.Pixels(), now.Pixels());
    }
    // The button unclipped again, at rest for more than half a second: the
    // cache is filled again with it.
    clipButton = false;
    DrawList::Stats st;
    for (int frame = 0; frame < 40; ++frame)
    {
        x = 2.0f + static_cast<float>(frame % 2);
        st = Both(kept, now, scene);
        ASSERT_EQ(kept.Pixels(), now.Pixels()) << "frame " << frame;
    }
    EXPECT_EQ(st.lifted, 2);
}

TEST_F(DrawListTest, ACallThatComesAndGoesLeavesTheCallsAfterItInTheCache)
{
    // Layers worth caching, a quad that moves every frame, and a badge and
    // a button at rest after it. A shine comes for a few frames between the
    // quad and the badge (one call more in the middle of the frame) and
    // goes again: the badge and the button stay in the cache throughout,
    // unless the shine passes over one of them, which is then drawn in its
    // turn after it.
    Screen kept(RenderDevice::Mode::Retained), now(RenderDevice::Mode::Immediate);
    float x = 2;
    float shineX = -1;  // none
    auto scene = [&](RenderDevice& d, Art& a)
    {
        d.Clear(Color(0.2f, 0.3f, 0.4f));
        Quad(d, *a.glass, 0, 0, W, H, Color(1, 1, 1, 0.5f));
        Quad(d, *a.glass, -4, -4, W + 8, H + 8, Color(0.5f, 1, 1, 0.3f));
        Quad(d, *a.red, x, 4, 10, 10);  // moves
        if (shineX >= 0)
            Quad(d, *a.glass, shineX, 20, 4, 12, Color(1, 1, 1, 0.4f));
        Quad(d, *a.glass, 20, 4, 8, 8, Color(1, 1, 1, 0.8f));  // the badge
        Quad(d, *a.wall, 40, 30, 16, 12);                      // the button
    };
    struct Step
    {
        float shineX;
        bool cached;
        int lifted;
    };
    const Step steps[] = {
        {-1, false, 0}, {-1, false, 0}, {-1, true, 2},  // at rest: the badge and the button cached
        {4, true, 2},   {6, true, 2},   {8, true, 2},   // the shine comes and moves
        {38, true, 1},                                  // over the button
        {10, true, 1},  {-1, true, 1},                  // gone again: not yet worth a fill
    };
    int i = 0;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "step " << i++);
        x = 2.0f + static_cast<float>(i % 2);
        shineX = s.shineX;
        const DrawList::Stats st = Both(kept, now, scene);
        EXPECT_EQ(st.cached, s.cached);
        EXPECT_EQ(st.lifted, s.lifted);
        EXPECT_EQ(kept.Pixels(), now.Pixels());
    }
}

TEST_F(DrawListTest, AFrameCheaperThanTheCopyIsNeverCached)
{
    Screen kept(RenderDevice::Mode::Retained), now(RenderDevice::Mode::Immediate);
    for (int i = 0; i < 4; ++i)
    {
        const DrawList::Stats st = Both(kept, now,
                                        [](RenderDevice& d, Art& a)
                                        {
                                            d.Clear(Color::black());
                                            Quad(d, *a.red, 4, 4, 10, 10);
                                        });
        EXPECT_FALSE(st.cached);
        EXPECT_EQ(kept.Pixels(), now.Pixels());
    }
}

TEST_F(DrawListTest, ATextureTheCallerUpdatesKeepsFramesUncached)
{
    Screen kept(RenderDevice::Mode::Retained), now(RenderDevice::Mode::Immediate);
    // The same streaming texture content on both renderers, changed each frame.
    SDL_Texture* keptTex = kept.StreamingTexture();
    SDL_Texture* nowTex = now.StreamingTexture();
    for (std::uint8_t shade : {40, 40, 200, 200})
    {
        const std::vector<std::uint8_t> px = Solid(8, 8, {shade, shade, 0, 255});
        SDL_UpdateTexture(keptTex, nullptr, px.data(), 32);
        SDL_UpdateTexture(nowTex, nullptr, px.data(), 32);
        now.device->Clear(Color::black());
        now.device->Blit(nowTex, {0, 0, 8, 8}, {10, 10, 16, 16}, Color::white());
        now.device->Submit();
        kept.device->Clear(Color::black());
        kept.device->Blit(keptTex, {0, 0, 8, 8}, {10, 10, 16, 16}, Color::white());
        kept.device->Submit();
        EXPECT_FALSE(kept.device->list()->stats().cached);
        EXPECT_EQ(kept.Pixels(), now.Pixels()) << "shade " << int(shade);
    }
    SDL_DestroyTexture(keptTex);
    SDL_DestroyTexture(nowTex);
}

TEST_F(DrawListTest, AFrameAlikeTheShownOneIsNotDrawnAgainUnlessItMayLookDifferent)
{
    Screen kept(RenderDevice::Mode::Batched), now(RenderDevice::Mode::Immediate);
    kept.device->SetReuseShownFrame(true);
    // A texture the caller updates, on each renderer.
    SDL_Texture* keptTex = kept.StreamingTexture();
    SDL_Texture* nowTex = now.StreamingTexture();
    struct Step
    {
        const char* name;
        float x;             // the red quad's left edge
        bool updated;        // the caller's texture is drawn, in `shade`
        std::uint8_t shade;  // of the caller's texture
        bool forget;         // the shown frame is declared lost first
        bool drawn;
    };
    const Step steps[] = {
        {"first frame", 5, false, 0, false, true},
        {"the same calls", 5, false, 0, false, false},
        {"and again", 5, false, 0, false, false},
        {"a quad moved", 9, false, 0, false, true},
        {"the same calls after the move", 9, false, 0, false, false},
        {"the shown frame lost", 9, false, 0, true, true},
        {"a caller's texture", 9, true, 60, false, true},
        {"its pixels changed, the calls alike", 9, true, 220, false, true},
        {"its pixels kept, the calls alike", 9, true, 220, false, true},
        {"without it again", 9, false, 0, false, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        const std::vector<std::uint8_t> px = Solid(8, 8, {step.shade, step.shade, 0, 255});
        SDL_UpdateTexture(keptTex, nullptr, px.data(), 32);
        SDL_UpdateTexture(nowTex, nullptr, px.data(), 32);
        if (step.forget)
            kept.device->ForgetFrame();
        bool drawn = false;
        for (Screen* s : {&now, &kept})
        {
            RenderDevice& d = *s->device;
            d.Clear(Color(0.1f, 0.2f, 0.3f));
            Quad(d, *s->art.glass, 0, 0, W, H, Color(1, 1, 1, 0.5f));
            Quad(d, *s->art.red, step.x, 4, 20, 20);
            if (step.updated)
                d.Blit(s == &kept ? keptTex : nowTex, {0, 0, 8, 8}, {30, 10, 16, 16},
                       Color::white());
            drawn = d.Submit();
        }
        EXPECT_EQ(drawn, step.drawn);
        EXPECT_EQ(kept.device->list()->stats().unchanged, !step.drawn);
        EXPECT_EQ(kept.Pixels(), now.Pixels());
    }
    SDL_DestroyTexture(keptTex);
    SDL_DestroyTexture(nowTex);
}

TEST_F(DrawListTest, WhatAnOpaqueFullScreenCopyHidesIsNotDrawn)
{
    struct Case
    {
        const char* name;
        Rect cover;
        Color tint;
        bool clipped;
        int drawn;  // calls given to SDL for clear, two quads, the cover, one quad on top
    };
    const Case cases[] = {
        {"opaque over all", {0, 0, W, H}, Color::white(), false, 2},
        {"opaque over all, oversized", {-5, -5, W + 10, H + 10}, Color::white(), false, 2},
        // What it covers column by column is hidden all the same.
        {"short of one edge", {0, 0, W - 2, H}, Color::white(), false, 3},
        {"over part of each quad", {0, 0, 20, H}, Color::white(), false, 5},
        {"see-through tint", {0, 0, W, H}, Color(1, 1, 1, 0.9f), false, 5},
        {"clipped", {0, 0, W, H}, Color::white(), true, 7},  // 5 and two clip calls
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen kept(RenderDevice::Mode::Retained), now(RenderDevice::Mode::Immediate);
        auto scene = [&](RenderDevice& d, Art& a)
        {
            d.Clear(Color::black());
            Quad(d, *a.red, 2, 2, 20, 20);
            Quad(d, *a.glass, 10, 10, 20, 20);
            Rect clip{0, 0, W, H};
            if (c.clipped)
                d.SetClip(&clip);
            Quad(d, *a.wall, c.cover.x, c.cover.y, c.cover.width, c.cover.height, c.tint);
            if (c.clipped)
                d.SetClip(nullptr);
            Quad(d, *a.glass, 30, 20, 10, 10);
        };
        const DrawList::Stats st = Both(kept, now, scene);
        EXPECT_EQ(st.sdlCalls, c.drawn);
        EXPECT_EQ(kept.Pixels(), now.Pixels());
    }
}

TEST_F(DrawListTest, OpaqueGroundAcrossTheScreenHidesTheRowsUnderIt)
{
    // A hill: its six top rows clear, the rest opaque. Drawn one to one
    // across the bottom half, it hides a stone drawn before it and the lower
    // rows of a see-through sky.
    std::vector<std::uint8_t> hillPx = Solid(W, 24, {90, 60, 30, 255});
    for (std::size_t i = 3; i < static_cast<std::size_t>(W) * 6 * 4; i += 4) hillPx[i] = 0;
    struct Case
    {
        const char* name;
        Color hillTint;
        bool clipHill;
        float hillWidth;
        int hidden;
    };
    const Case cases[] = {
        {"opaque ground", Color::white(), false, W, 1},
        {"see-through tint", Color(1, 1, 1, 0.8f), false, W, 0},
        {"clipped", Color::white(), true, W, 0},
        {"short of the width: its columns hide it", Color::white(), false, W - 1, 1},
        {"beside the stone", Color::white(), false, 19, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen kept(RenderDevice::Mode::Retained), now(RenderDevice::Mode::Immediate);
        for (Screen* s : {&kept, &now})
        {
            auto sky = Texture::FromPixels(W, H, Solid(W, H, {120, 140, 220, 200}));
            auto hill = Texture::FromPixels(W, 24, hillPx);
            RenderDevice& d = *s->device;
            d.Clear(Color::black());
            Quad(d, *sky, 0, 0, W, H);
            Quad(d, *s->art.red, 20, 2, 8, 8);  // the stone, under the hill's opaque rows
            Rect clip{0, 0, W, H};
            if (c.clipHill)
                d.SetClip(&clip);
            Quad(d, *hill, 0, 0, c.hillWidth, 24, c.hillTint);
            d.SetClip(nullptr);
            Quad(d, *s->art.glass, 30, 14, 8, 8);
            d.Submit();
        }
        EXPECT_EQ(kept.device->list()->stats().hidden, c.hidden);
        EXPECT_EQ(kept.Pixels(), now.Pixels());
    }
}

TEST_F(DrawListTest, AnUnevenSkylineHidesWhatLiesUnderItColumnByColumn)
{
    // A hill, 64 x 24, drawn one to one across the bottom half: its left
    // half clear for 4 rows and then opaque, its right half clear for 12
    // rows. Under it an opaque, patterned sky and a stone (8 x 8).
    constexpr int HW = W, HH = 24;
    std::vector<std::uint8_t> hillPx(static_cast<std::size_t>(HW) * HH * 4);
    for (int y = 0; y < HH; ++y)
        for (int x = 0; x < HW; ++x)
        {
            std::uint8_t* p = &hillPx[(static_cast<std::size_t>(y) * HW + x) * 4];
            p[0] = static_cast<std::uint8_t>(30 + 9 * y);
            p[1] = static_cast<std::uint8_t>(10 + 7 * x);
            p[2] = 90;
            p[3] = y < (x < HW / 2 ? 4 : 12) ? 0 : 255;
        }
    std::vector<std::uint8_t> skyPx(static_cast<std::size_t>(W) * H * 4);
    for (std::size_t i = 0; i < skyPx.size(); i += 4)
    {
        skyPx[i] = static_cast<std::uint8_t>(i * 7);
        skyPx[i + 1] = static_cast<std::uint8_t>(i / 3);
        skyPx[i + 2] = 200;
        skyPx[i + 3] = 255;
    }
    enum class Hill
    {
        Whole,
        Mirrored,
        Halves,  // two copies of its halves, side by side
    };
    struct Case
    {
        const char* name;
        Hill hill;
        Color tint;
        Vector2 stone;  // its bottom-left, pixels from the screen's bottom-left
        int hidden;
    };
    const Case cases[] = {
        {"under the tall half", Hill::Whole, Color::white(), {4, 2}, 1},
        {"under the low half's ground", Hill::Whole, Color::white(), {40, 0}, 1},
        {"across the step, above the low half's ground", Hill::Whole, Color::white(), {28, 10}, 0},
        {"mirrored: the tall half on the right", Hill::Mirrored, Color::white(), {44, 10}, 1},
        {"mirrored: the low half on the left", Hill::Mirrored, Color::white(), {4, 10}, 0},
        {"two copies, the stone under their seam", Hill::Halves, Color::white(), {28, 0}, 1},
        {"see-through tint", Hill::Whole, Color(1, 1, 1, 0.9f), {4, 2}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen kept(RenderDevice::Mode::Batched), now(RenderDevice::Mode::Immediate);
        for (Screen* s : {&kept, &now})
        {
            auto sky = Texture::FromPixels(W, H, skyPx);
            auto hill = Texture::FromPixels(HW, HH, hillPx);
            RenderDevice& d = *s->device;
            d.Clear(Color::black());
            Quad(d, *sky, 0, 0, W, H);
            Quad(d, *s->art.red, c.stone.x, c.stone.y, 8, 8);
            auto part = [&](float x, float w, float u0, float u1)
            {
                const Vector2 corners[4] = {{x, 0}, {x, HH}, {x + w, HH}, {x + w, 0}};
                const Vector2 uvs[4] = {{u0, 1}, {u0, 0}, {u1, 0}, {u1, 1}};
                d.DrawQuad(*hill, corners, uvs, c.tint);
            };
            if (c.hill == Hill::Whole)
                part(0, W, 0, 1);
            else if (c.hill == Hill::Mirrored)
                part(0, W, 1, 0);
            else
                part(0, W / 2, 0, 0.5f), part(W / 2, W / 2, 0.5f, 1);
            Quad(d, *s->art.glass, 30, 30, 8, 8);
            d.Submit();
        }
        const DrawList::Stats& st = kept.device->list()->stats();
        EXPECT_EQ(st.hidden, c.hidden);
        EXPECT_EQ(kept.Pixels(), now.Pixels());
        if (c.hill == Hill::Whole && c.tint.a == 1.0f)
        {
            // Hiding whole rows only would leave the sky down to the low
            // half's ground (37 rows) and the hill below its tall half's
            // clear rows (21): 64 x 58 pixels, the glass's 64 more.
            EXPECT_LT(st.pixels, W * (37 + 21));
        }
    }
}

TEST_F(DrawListTest, ALargeCopyLeavesOutItsClearRowsAndDrawsItsOpaqueRowsUnblended)
{
    // A hill: 8 clear rows, 8 see-through ones, 16 opaque ones, with a
    // pattern so that a row drawn from the wrong place shows.
    constexpr int HW = 32, HH = 32;
    std::vector<std::uint8_t> hillPx(static_cast<std::size_t>(HW) * HH * 4);
    for (int y = 0; y < HH; ++y)
        for (int x = 0; x < HW; ++x)
        {
            std::uint8_t* p = &hillPx[(static_cast<std::size_t>(y) * HW + x) * 4];
            p[0] = static_cast<std::uint8_t>(40 + 6 * y);
            p[1] = static_cast<std::uint8_t>(20 + 7 * x);
            p[2] = static_cast<std::uint8_t>((x * y) & 0xff);
            p[3] = y < 8 ? 0 : y < 16 ? 140 : 255;
        }
    struct Case
    {
        const char* name;
        Rect hill;  // where the hill is drawn, pixels from the bottom-left
        Color tint;
        bool flipped;
        int split;  // copies drawn by rows: the hill, and the glass under it when cut
    };
    const Case cases[] = {
        {"one to one across the screen", {0, 8, W, 32}, Color::white(), false, 1},
        {"twice its size, past the bottom", {-8, -20, 80, 64}, Color::white(), false, 2},
        {"shrunk, past the top", {0, 24, W, 28}, Color::white(), false, 1},
        {"see-through tint: clear rows only", {0, 0, W, 32}, Color(1, 1, 1, 0.5f), false, 1},
        {"tinted", {0, 0, W, 32}, Color(0.5f, 1, 0.8f), false, 2},
        {"upside down: drawn whole", {0, 0, W, 32}, Color::white(), true, 0},
        {"small: drawn whole", {20, 20, 8, 8}, Color::white(), false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen kept(RenderDevice::Mode::Batched), now(RenderDevice::Mode::Immediate);
        for (Screen* s : {&kept, &now})
        {
            auto hill = Texture::FromPixels(HW, HH, hillPx);
            RenderDevice& d = *s->device;
            d.Clear(Color(0.3f, 0.1f, 0.5f));
            Quad(d, *s->art.glass, 0, 0, W, H, Color(1, 1, 1, 0.7f));
            Quad(d, *s->art.red, 10, 4, 4, 36);  // under the hill's rows of every kind
            const Rect& r = c.hill;
            const Vector2 corners[4] = {{r.x, r.y},
                                        {r.x, r.y + r.height},
                                        {r.x + r.width, r.y + r.height},
                                        {r.x + r.width, r.y}};
            const Vector2 upright[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            const Vector2 flipped[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            d.DrawQuad(*hill, corners, c.flipped ? flipped : upright, c.tint);
            Quad(d, *s->art.glass, 30, 14, 8, 8);
            d.Submit();
        }
        EXPECT_EQ(kept.device->list()->stats().split, c.split);
        EXPECT_EQ(kept.Pixels(), now.Pixels());
    }
}

TEST_F(DrawListTest, RunsOfOneTextureGoAsOneCallAndOffScreenQuadsAsNone)
{
    Screen batched(RenderDevice::Mode::Batched);
    RenderDevice& d = *batched.device;
    Art& a = batched.art;
    d.Clear(Color::black());
    for (int i = 0; i < 5; ++i) Quad(d, *a.red, 2.0f + 10 * i, 2, 8, 8);
    Quad(d, *a.glass, 2, 20, 8, 8);
    Quad(d, *a.red, 20, 20, 8, 8);
    Quad(d, *a.red, W + 1, 0, 8, 8);  // right of the screen
    Quad(d, *a.red, 0, -9, 8, 8);     // below it
    d.Submit();
    const DrawList::Stats st = d.list()->stats();
    EXPECT_EQ(st.commands, 8);  // the clear and the seven quads on screen
    EXPECT_EQ(st.sdlCalls, 4);  // the clear, five reds, the glass, one red
    // Each quad of the batch is where it was put, in its texture's colour.
    const auto* px = static_cast<const std::uint8_t*>(batched.surface->pixels);
    for (int i = 0; i < 5; ++i)
    {
        const int x = 6 + 10 * i, y = H - 7;  // centre, top-down rows
        const std::uint8_t* p = px + y * batched.surface->pitch + x * 4;
        EXPECT_EQ(p[0], 255) << "quad " << i;
        EXPECT_EQ(p[1], 0) << "quad " << i;
    }
}

TEST_F(DrawListTest, PixelsCoveredAreCountedAtTheCallsGivenToSdl)
{
    // What the rasteriser fills: each call cut to the screen and its clip,
    // nothing for calls left out, one screen for the cache's copy.
    constexpr double kScreen = static_cast<double>(W) * H;
    using Frame = std::function<void(RenderDevice&, Art&)>;
    struct Case
    {
        const char* name;
        Frame frame;
        int frames;     // drawn alike this many times; the last one counts
        double pixels;  // of the last frame
    };
    const Rect clip{0, 0, 30, 30};
    const Case cases[] = {
        {"a clear", [](RenderDevice& d, Art&) { d.Clear(Color::black()); }, 1, kScreen},
        {"a quad half off the screen",
         [](RenderDevice& d, Art& a)
         {
             d.Clear(Color::black());
             Quad(d, *a.glass, W - 5, 0, 10, 10);
         },
         1, kScreen + 50},
        {"a quad cut by its clip",
         [&clip](RenderDevice& d, Art& a)
         {
             d.Clear(Color::black());
             d.SetClip(&clip);
             Quad(d, *a.glass, 20, 20, 20, 20);
             d.SetClip(nullptr);
         },
         1, kScreen + 100},
        {"a clear under an opaque cover",
         [](RenderDevice& d, Art& a)
         {
             d.Clear(Color::black());
             Quad(d, *a.red, 0, 0, W, H);
             d.FillRect({0, 0, 4, 4}, Color(1, 1, 0, 0.5f));
         },
         2, kScreen + 16},
        {"a frame at rest from the cache",
         [](RenderDevice& d, Art& a)
         {
             d.Clear(Color(0.2f, 0.3f, 0.4f));
             Quad(d, *a.glass, 0, 0, W, H, Color(1, 1, 1, 0.5f));
             Quad(d, *a.glass, -4, -4, W + 8, H + 8, Color(0.5f, 1, 1, 0.3f));
         },
         4, kScreen},  // the third fills the cache (three screens) and copies it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen kept(RenderDevice::Mode::Retained), now(RenderDevice::Mode::Immediate);
        DrawList::Stats st;
        for (int i = 0; i < c.frames; ++i) st = Both(kept, now, c.frame);
        EXPECT_DOUBLE_EQ(st.pixels, c.pixels);
        EXPECT_EQ(kept.Pixels(), now.Pixels());
    }
}

TEST(TextureMemory, AFileTextureLetsGoOfItsPixelsAndReadsThemAgainForANewRenderer)
{
    testsupport::TempDir dir;
    const std::string path = dir.Path() + "/wall.png";
    const std::vector<std::uint8_t> px = Solid(4, 4, {0, 160, 0, 255});
    ASSERT_TRUE(ImageCodec::WritePng(path, 4, 4, px.data(), 16));
    std::shared_ptr<Texture> t = Texture::FromFile(path);
    ASSERT_NE(t, nullptr);
    std::uint64_t lastVersion = 0;
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(testing::Message() << "renderer " << round);
        Screen s(RenderDevice::Mode::Immediate);
        EXPECT_FALSE(t->holdsPixels());  // read when drawn, let go once uploaded
        s.device->Clear(Color::black());
        Quad(*s.device, *t, 0, 0, W, H);
        EXPECT_FALSE(t->holdsPixels());
        EXPECT_TRUE(t->opaque());
        EXPECT_GT(t->version(), lastVersion);  // a new upload, never a reused number
        lastVersion = t->version();
        const auto* p = static_cast<const std::uint8_t*>(s.surface->pixels);
        EXPECT_EQ(p[1], 160);
    }
    // Pixels made in memory stay: there is no file to read them back from.
    Screen s(RenderDevice::Mode::Immediate);
    std::shared_ptr<Texture> made = Texture::FromPixels(4, 4, px);
    Quad(*s.device, *made, 0, 0, 8, 8);
    EXPECT_TRUE(made->holdsPixels());
}

}  // namespace

/*
 * Tests built on this fixture place sprites in world units, run a frame and read single pixels
 * back, so expectations are plain arithmetic. World (x, y) lands on pixel (90 + 32x, 160 + 32y)
 * while the camera stays where SetUp leaves it, with y counted from the bottom. The display, the
 * render system and the engine are linked by raw pointers, so TearDown undoes the links in the
 * reverse order of SetUp.
 */
#pragma once
// A fresh engine with a headless display, the renderer registered and a main
// camera showing 10 world units vertically; helpers for solid-colour sprites.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace testsupport
{

class HeadlessScene : public EngineFixture
{
public:
    static constexpr int W = 180;
    static constexpr int H = 320;

    void SetUp() override
    {
        EngineFixture::SetUp();
        display = engine::Display::CreateHeadless(W, H, 320.0f);
        // A failure here ends SetUp and skips the test body, but TearDown still runs, with
        // renderer and camera still null.
        ASSERT_NE(display, nullptr);
        renderer = std::make_unique<engine::RenderSystem>(display.get());
        engine::Engine::Instance().AddSystem(renderer.get());
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.0f);  // 32 pixels per unit at 320 high
        camera->SetBackgroundColor(engine::Color::white());
    }
    void TearDown() override
    {
        // The engine holds only a raw pointer to the system, so it is taken out before it is
        // destroyed; the display goes last because the system was built on it.
        engine::Engine::Instance().RemoveSystem(renderer.get());
        EngineFixture::TearDown();
        renderer.reset();
        display.reset();
        // The resolution is static state that outlives the fixture, so it is set back for the next
        // test.
        engine::Screen::SetResolution(720, 1280);
    }

public:
    // With the defaults a sprite is 32 / 32 = 1 unit wide, one texel to a screen pixel, and is
    // centred on its object.
    static std::shared_ptr<engine::Sprite> SolidSprite(engine::Color c, int px = 32,
                                                       float ppu = 32.0f)
    {
        engine::Color32 b = engine::Color32::From(c);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(px) * px * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4)
        {
            pixels[i] = b.r;
            pixels[i + 1] = b.g;
            pixels[i + 2] = b.b;
            pixels[i + 3] = b.a;
        }
        auto tex = engine::Texture::FromPixels(px, px, std::move(pixels));
        return engine::Sprite::Create(tex, {0.5f, 0.5f}, ppu);
    }

protected:
    engine::SpriteRenderer& AddSprite(const char* name, engine::Color c, engine::Vector3 pos)
    {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.transform().SetPosition(pos);
        auto& sr = go.AddComponent<engine::SpriteRenderer>();
        sr.SetSprite(SolidSprite(c));
        return sr;
    }

    engine::Color32 At(int x, int y) const { return display->GetPixel(x, y); }
    // Runs a whole engine frame, not just the render system's drawing.
    void Render() { Frames(1); }

    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::RenderSystem> renderer;
    engine::Camera* camera = nullptr;
};

// Channels within a tolerance, for blends that round.
inline ::testing::AssertionResult Near(engine::Color32 got, engine::Color32 want, int tol = 2)
{
    // Alpha is not compared below, so a wrong alpha alone still passes.
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
           << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

}  // namespace testsupport

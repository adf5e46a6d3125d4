/*
 * Building the scene resets the shared engine, then registers a renderer and adds a camera;
 * destroying it undoes the registration and resets again, so two scenes must not overlap in one
 * process.
 */
#pragma once
// The headless stage the drawing benchmarks share: a fresh engine, a 720 x
// 1280 software display with its renderer, the game's art and a main camera.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

class HeadlessBenchScene
{
public:
    HeadlessBenchScene()
    {
        engine::Log::SetEcho(false);
        engine::Engine::Instance().Reset();
        display_ = engine::Display::CreateHeadless(720, 1280, 320.0f);
        renderer_ = std::make_unique<engine::RenderSystem>(display_.get());
        engine::Engine::Instance().AddSystem(renderer_.get());
        engine::SpriteLibrary::Instance().OpenDefault(720, 1280);
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        camera_ = &cam.AddComponent<engine::Camera>();
    }
    ~HeadlessBenchScene()
    {
        // The engine was handed a raw pointer, so it is withdrawn here, before renderer_ is freed
        // once this body ends.
        engine::Engine::Instance().RemoveSystem(renderer_.get());
        engine::Engine::Instance().Reset();
    }
    HeadlessBenchScene(const HeadlessBenchScene&) = delete;
    HeadlessBenchScene& operator=(const HeadlessBenchScene&) = delete;

    int drawn() const { return renderer_->drawnRenderers(); }

protected:
    engine::Camera& camera() { return *camera_; }

private:
    // Declared before renderer_, which is built on its raw pointer: members die in reverse order,
    // so the display outlives the renderer.
    std::unique_ptr<engine::Display> display_;
    std::unique_ptr<engine::RenderSystem> renderer_;
    engine::Camera* camera_ = nullptr;
};

#pragma once
// A small game scene for the course's tests: the camera, the manager object
// (GameManager, Player, TemplatesContainer and its banners), a cat with its
// body and a skin collider, and the real world and camera slices. Physics,
// routines and animators run as in the game; there is no display and no
// screens.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "game/camera/CameraPrefabs.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/core/Tags.h"
#include "game/core/TempPrefs.h"
#include "game/core/TemplatesContainer.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/IController.h"
#include "game/gameplay/Slingshot.h"
#include "game/gameplay/SlingshotObject.h"
#include "game/scene/SceneRefs.h"
#include "game/world/AutoplayBot.h"
#include "game/world/Ground.h"
#include "game/world/ItemsManager.h"
#include "game/world/Spawner.h"
#include "game/world/WorldPrefabs.h"
#include "support/EngineFixture.h"

namespace worldtest
{

// The first touch, written by the test instead of a device.
class FakeController : public game::IController
{
public:
    bool touched = false;
    engine::Vector3 position{};
    bool IsScreenTouched() override { return touched; }
    engine::Vector3 GetTouchPosition() override { return position; }
};

class CourseFixture : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        prefs = std::make_unique<gametest::TempPrefs>();
        // An ordinary run, not the hand-guided first one.
        engine::PlayerPrefs::SetInt(game::Slingshot::TutNextKey, 0);
        game::SharedData::SetShowTutorial(false);
        engine::Screen::SetResolution(720, 1280);
        engine::Screen::SetDpi(320.0f);
        engine::Physics2D::RestoreDefaults();
        engine::Random::InitState(seed);
        // The real art, so strips and houses have their real sizes and extras.
        engine::SpriteLibrary::Instance().Open(std::string(TAILHOP_BUILD_DIR) + "/assets/art", 1);
        engine::Engine& e = engine::Engine::Instance();
        e.BeginBuild();
        game::SceneRefs refs;
        refs.mainCamera = &engine::GameObject::Create("Main Camera");
        refs.managerObject = &engine::GameObject::Create("GameManager");
        refs.managerObject->AddComponent<game::Player>();
        auto& templates = refs.managerObject->AddComponent<game::TemplatesContainer>();
        // The two banners the core builder hangs on the templates (a perfect
        // landing and a close call show them).
        templates.perfectObject = &engine::GameObject::Create("PerfectBanner");
        templates.closeObject = &engine::GameObject::Create("CloseCallBanner");
        BuildCat(refs);
        game::BuildWorld(refs);
        game::BuildCamera(refs);
        auto& gm = refs.managerObject->AddComponent<game::GameManager>();
        e.EndBuild();
        auto input = std::make_unique<FakeController>();
        controller = input.get();
        gm.SetController(std::move(input));
        manager = game::GameManager::Instance();
        spawner = game::GameManager::Spawner();
        cameraScript = game::GameManager::CameraScript();
        cat = game::GameManager::Cat();
        loseArea = refs.loseArea;
        Frames(1);  // Start: the spawner lays out its stores, the parallax its strips
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        prefs.reset();
    }

    void BuildCat(game::SceneRefs& refs)
    {
        engine::GameObject& root = engine::GameObject::Create("Cat");
        root.transform().SetPosition({0.5f, 0.02f, 0.0f});
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetMass(1.0f);
        body.SetFreezeRotation(true);
        engine::GameObject& skin = engine::GameObject::Create("Skin", &root.transform());
        skin.SetTag(game::Tags::Player);
        skin.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.5f, 0.7f})
            .SetOffset({0.0f, 0.35f});
        auto& catComponent = root.AddComponent<game::Cat>();
        // Rough feet, as the cap: a landing stops where it touches down.
        catComponent.DefaultMaterial = engine::PhysicsMaterial2D::Create("Cat", 1.0f, 0.0f);
        catComponent.Frictionless = engine::PhysicsMaterial2D::Create("Frictionless", 0.0f, 0.0f);
        refs.cat = &root;
        gametest::MakeSlingshot(&catComponent);
    }

    // The run as the game manager starts it, up to Running.
    void StartRun()
    {
        manager->StartGame();
        ASSERT_TRUE(
            RunUntil([] { return game::GameManager::State() == game::GameState::Running; }, 3.0f));
    }

    bool RunUntil(const std::function<bool()>& done, float seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i)
        {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }

    // The bot's finger on the fake controller, the clock on the frames.
    game::AutoplayBot::Finger Finger()
    {
        FakeController* c = controller;
        return {[c](engine::Vector2 p)
                {
                    c->touched = true;
                    c->position = {p.x, p.y, 0.0f};
                },
                [c](engine::Vector2 p) {
                    c->position = {p.x, p.y, 0.0f};
                },
                [c] { c->touched = false; }, [this](int n) { Frames(n); },
                [this](const std::function<bool()>& done, float seconds)
                { return RunUntil(done, seconds); }};
    }

    game::Ground& Pole(int i) { return *spawner->Grounds()[static_cast<std::size_t>(i)]; }

    std::uint64_t seed = 7;
    std::unique_ptr<gametest::TempPrefs> prefs;
    game::GameManager* manager = nullptr;
    game::Spawner* spawner = nullptr;
    game::CameraScript* cameraScript = nullptr;
    game::Cat* cat = nullptr;
    engine::GameObject* loseArea = nullptr;
    FakeController* controller = nullptr;
};

}  // namespace worldtest

#pragma once
// The real game scene, headless, in a run: a saved installation past the
// consent question and the tutorial, Play tapped, the camera's pan into the
// run over. Tests then drive the first touch as a finger would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/scene/Harness.h"
#include "support/TempDir.h"

namespace aimtest
{

// The cat's body as every physics step starts: FixedUpdate runs before the
// step, so sample k holds the state after step k - 1.
class StepRecorder : public engine::Component
{
public:
    struct Sample
    {
        engine::Vector2 position;
        engine::Vector2 velocity;
        bool touching = false;
    };
    std::vector<Sample> samples;

    void FixedUpdate() override
    {
        auto* body = GetComponent<engine::Rigidbody2D>();
        if (body)
            samples.push_back({body->position(), body->velocity(), body->IsTouchingAny()});
    }
};

class AimScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Unique per run: two checkouts' suites at once must not share a save.
        dir_ = testsupport::UniqueDir("aim-" + testsupport::CurrentTestName());
        ASSERT_FALSE(dir_.empty());
        game::HarnessOptions options;
        options.seed = 11;
        options.dataDir = dir_.string();
        options.ads = ads_;
        harness_ = std::make_unique<game::Harness>(options);
        ASSERT_TRUE(harness_->ok());
        engine::PlayerPrefs::SetInt(game::SharedData::ASKED_FOR_AD_CONSENT, 1);
        engine::PlayerPrefs::SetInt(game::Slingshot::TutNextKey, 0);
        game::SharedData::SetShowTutorial(false);
        game::GameManager::is_in_tutorial = false;
        engine::SceneManager::LoadScene("GameScene");
        harness_->Step(2);
    }
    void TearDown() override
    {
        harness_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Play from the menu, up to the first frame of the run.
    void StartRun()
    {
        ASSERT_TRUE(harness_->RunUntil(
            [] { return game::Harness::FindActive("PlayButton") != nullptr; }, 3.0f));
        harness_->RunSeconds(0.6f);  // the menu's slide-in
        std::string error;
        ASSERT_TRUE(harness_->Tap("PlayButton", &error)) << error;
        ASSERT_TRUE(harness_->RunUntil(
            [] { return game::GameManager::State() == game::GameState::Running; }, 5.0f));
        // The cat settles on its pole and the slingshot is armed.
        ASSERT_TRUE(
            harness_->RunUntil([this] { return Cat().CanJump() && Sling().enabled(); }, 2.0f));
    }

    game::Cat& Cat() { return *game::GameManager::Cat(); }
    game::Slingshot& Sling() { return *Cat().Slingshot(); }
    engine::Rigidbody2D& Body() { return *Cat().CatRigidbody(); }

    platform::AdFillMode ads_ = platform::AdFillMode::Fill;
    std::filesystem::path dir_;
    std::unique_ptr<game::Harness> harness_;
};

}  // namespace aimtest

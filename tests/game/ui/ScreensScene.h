#pragma once
// The game scene's screens on the real headless app, with the game manager
// and the player but no world: tests drive the run's state by hand where the
// camera and the lose area would, and tap buttons through the event system.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/core/TemplatesContainer.h"
#include "game/scene/Harness.h"
#include "game/scene/SceneRefs.h"
#include "game/services/AdClientSetup.h"
#include "game/ui/GUIController.h"
#include "game/ui/ScreensDump.h"
#include "game/ui/UiPrefabs.h"
#include "platform/ads/LocalRewardedVideoClient.h"
#include "support/TempDir.h"

namespace screens_test
{

inline void BuildManager(game::SceneRefs& refs)
{
    engine::GameObject& o = engine::GameObject::Create("GameManager");
    o.AddComponent<game::SharedData>();
    o.AddComponent<game::Player>();
    o.AddComponent<game::TemplatesContainer>();
    o.AddComponent<game::GameManager>();
    refs.managerObject = &o;
}

inline void ScreensRecipe(std::vector<engine::SceneSlice>& slices)
{
    auto refs = std::make_shared<game::SceneRefs>();
    slices.push_back([refs] { BuildManager(*refs); });
    slices.push_back([refs] { game::BuildUi(*refs); });
}

inline void StartupRecipe(std::vector<engine::SceneSlice>& slices)
{
    auto refs = std::make_shared<game::SceneRefs>();
    slices.push_back([refs] { game::BuildStartupScene(*refs); });
}

struct Saved
{
    bool consentAsked = true;
    bool tutorial = false;
    int diamonds = 75;
};

class ScreensScene : public ::testing::Test
{
protected:
    void Open(const Saved& saved, platform::AdFillMode ads = platform::AdFillMode::Fill,
              bool startup = false)
    {
        // Unique per run: two test runs at once must not share a save.
        dir_ = testsupport::UniqueDir("screens-" + testsupport::CurrentTestName());
        ASSERT_FALSE(dir_.empty());
        game::HarnessOptions options;
        options.dataDir = dir_.string();
        harness_ = std::make_unique<game::Harness>(options);
        ASSERT_TRUE(harness_->ok());
        engine::PlayerPrefs::SetInt(game::SharedData::ASKED_FOR_AD_CONSENT,
                                    saved.consentAsked ? 1 : 0);
        engine::PlayerPrefs::SetInt(game::SharedData::SHOW_TUTORIAL, saved.tutorial ? 1 : 0);
        engine::PlayerPrefs::SetInt(game::SharedData::PLAYER_DIAMONDS, saved.diamonds);
        client_ = &game::InstallLocalAdClient(ads);
        engine::SceneManager::ClearBuild();
        engine::SceneManager::AddToBuild("Startup", StartupRecipe);
        engine::SceneManager::AddToBuild("GameScene", ScreensRecipe);
        engine::SceneManager::AddToBuild("Menu", ScreensRecipe);
        engine::SceneManager::LoadScene(startup ? 0 : 1);
        Step(2);
    }
    void TearDown() override
    {
        harness_.reset();
        std::filesystem::remove_all(dir_);
    }

    void Step(int frames = 1) { harness_->Step(frames); }
    void Seconds(float s) { harness_->RunSeconds(s); }
    // Taps and lets a slide finish.
    void Tap(const std::string& name)
    {
        std::string error;
        ASSERT_TRUE(harness_->Tap(name, &error)) << error;
        Seconds(0.6f);
    }
    game::GUIController& Gui() { return *engine::FindObjectOfType<game::GUIController>(true); }
    std::string ActivePanel() { return game::DumpScreens()["activePanel"]; }
    int Depth() { return game::DumpScreens()["historyDepth"]; }
    bool OfferShown() { return game::DumpScreens()["continueOfferShown"]; }
    game::GameManager& Manager() { return *game::GameManager::Instance(); }
    game::GameState State() { return game::GameManager::State(); }
    bool Active(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
    // Where the camera would end its pan into the run.
    void Play()
    {
        Tap("PlayButton");
        game::GameManager::SetState(game::GameState::Running);
        Step(2);
    }
    // The lose area and the camera's flash, then the continue prompt.
    void Fail()
    {
        Manager().GameFailState();
        Step(1);
        Manager().ContinuePrompt.Invoke();
        Step(2);
    }

    std::filesystem::path dir_;
    std::unique_ptr<game::Harness> harness_;
    platform::LocalRewardedVideoClient* client_ = nullptr;
};

}  // namespace screens_test

// Pictures of every screen over the real game scene (sky, poles, the cat),
// reached the way a player reaches them, for looking at: the start-up scene,
// the consent question, the ten panels, the continue offer in both its forms,
// pause and its confirmation, the shop and the video panel. They go to
// screens-real-shots/ in the build directory; the test prints the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ScreensRealScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/scene/Harness.h"
#include "game/ui/GUIController.h"
#include "game/ui/ScreensDump.h"
#include "game/world/AutoplayBot.h"
#include "support/OutputDir.h"

namespace
{
using Outcome = game::AutoplayBot::Outcome;

const std::filesystem::path kShots = testsupport::OutputDir("screens-real-shots");

class ScreensShots : public screens_real::RealScene
{
protected:
    // Each test writes its own files: ctest runs them side by side.
    static void TearDownTestSuite()
    {
        std::cout << "screens pictures in " << std::filesystem::absolute(kShots).string() << "\n";
    }

    void Open(const std::string& name, platform::AdFillMode ads, bool pastTutorial,
              int diamonds = 75, bool startup = false)
    {
        NewData("shots-" + name, pastTutorial, diamonds);
        game::HarnessOptions options;
        options.ads = ads;
        options.startupScene = startup;
        Launch(options);
    }
    void Shot(const std::string& file)
    {
        const auto path = kShots / (file + ".png");
        EXPECT_TRUE(harness_->Screenshot(path.string())) << file;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << file << " looks empty";
    }
    // Panels without their own button yet (information, rate prompt, shop)
    // are reached the way their later callers will: through the controller.
    static void TransitTo(const char* panel)
    {
        game::GUIController* gui = engine::FindObjectOfType<game::GUIController>(true);
        ASSERT_NE(gui, nullptr);
        engine::Transform* t = gui->transform().Find(panel);
        ASSERT_NE(t, nullptr) << panel;
        gui->TriggerTransition(&t->gameObject());
    }
    void PlayAJump()
    {
        Tap("PlayButton");
        ASSERT_TRUE(harness_->RunUntil(
            [] { return game::GameManager::State() == game::GameState::Running; }, 5.0f));
        const Outcome jump = bot_.Jump(*harness_);
        ASSERT_TRUE(jump == Outcome::Landed || jump == Outcome::Perfect);
    }
    void MissToTheOffer() { screens_real::MissToTheOffer(*harness_, bot_); }

    game::AutoplayBot bot_;
};

// The percentage is read by name each frame: its text goes with the
// start-up scene when the game scene takes over.
std::string LoadPercent()
{
    engine::GameObject* o = engine::GameObject::Find("LoadPercent");
    return o ? o->GetComponent<engine::Text>()->text() : std::string();
}

TEST_F(ScreensShots, TheStartupSceneFromZeroToAHundred)
{
    Open("startup", platform::AdFillMode::Fill, true, 75, true);
    harness_->Step(1);
    EXPECT_EQ(LoadPercent(), "0%");
    Shot("00_startup_0");
    ASSERT_TRUE(harness_->RunUntil([] { return LoadPercent() != "0%"; }, 2.0f));
    harness_->Step(2);
    Shot("00_startup_loading");
    // The percentage climbs with the slices built ("100%" is drawn in the
    // frame whose end swaps the scenes, so it is not seen between frames).
    std::vector<int> seen{0};
    ASSERT_TRUE(harness_->RunUntil(
        [&]
        {
            if (const std::string p = LoadPercent(); !p.empty() && std::stoi(p) != seen.back())
                seen.push_back(std::stoi(p));
            return engine::SceneManager::GetActiveScene().name() == "GameScene";
        },
        5.0f));
    EXPECT_GE(seen.size(), 4u) << "the load moves in slices";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    Shot("00_startup_loaded");
}

TEST_F(ScreensShots, TheConsentQuestionOfAFreshInstallation)
{
    Open("consent", platform::AdFillMode::Fill, false);
    Settle("GDPR_panel", "ConsentAgreeButton");
    Shot("01_consent");
    Tap("ConsentAgreeButton");
    ASSERT_TRUE(harness_->RunUntil(
        [] { return game::GameManager::State() == game::GameState::Running; }, 5.0f));
    harness_->RunSeconds(0.5f);
    Shot("02_first_run");
}

TEST_F(ScreensShots, TheMenuItsPanelsPauseAndTheVideoOffer)
{
    Open("menu", platform::AdFillMode::Fill, true);
    Settle("Main_menu_panel", "PlayButton");
    Shot("03_main_menu");
    struct Sub
    {
        const char* panel;
        const char* button;  // null: reached through the controller
        bool backButton;  // else (the rate prompt, whose own buttons come later) left to the menu
        const char* file;
    };
    const Sub subs[] = {{"Skins_panel", "SkinsButton", true, "04_skins"},
                        {"Settings_panel", "SettingsButton", true, "05_settings"},
                        {"Info_panel", nullptr, true, "06_info"},
                        {"RateGame_panel", nullptr, false, "07_rate_game"},
                        {"Shop_panel", nullptr, true, "08_shop"}};
    for (const Sub& sub : subs)
    {
        if (sub.button)
            Tap(sub.button);
        else
            TransitTo(sub.panel);
        Settle(sub.panel, sub.backButton ? "back_button" : nullptr);
        EXPECT_EQ(Shown("back_button"), sub.backButton) << sub.panel;
        EXPECT_FALSE(Shown("VideoUnavailable")) << sub.panel << ": a video is loaded";
        Shot(sub.file);
        if (sub.backButton)
            Tap("back_button");
        else
            TransitTo("Main_menu_panel");
        Settle("Main_menu_panel", "PlayButton");
    }
    PlayAJump();
    harness_->RunSeconds(0.5f);
    Shot("09_gameplay");
    Tap("PauseButton");
    Settle("Pause_panel", "ResumeButton");
    Shot("10_pause");
    Tap("QuitButton");
    Settle("Confirm_Pop_Up_panel", "NoButton");
    Shot("11_pause_confirm");
    Tap("NoButton");
    Settle("Pause_panel", "ResumeButton");
    Tap("ResumeButton");
    ASSERT_TRUE(harness_->RunUntil(
        [] { return game::GameManager::State() == game::GameState::Running; }, 5.0f));
    MissToTheOffer();
    Shot("12_continue_offer_video");
    Tap("ContinueVideoButton");
    harness_->RunSeconds(2.0f);
    ASSERT_TRUE(game::DumpScreens()["adShowing"].get<bool>());
    Shot("13_video");
    Tap("AdCloseButton");
    Settle("Main_menu_panel", "PlayButton");
    Shot("14_menu_after_run");
}

TEST_F(ScreensShots, TheDiamondsOfferAndTheShopItLeadsTo)
{
    Open("gems", platform::AdFillMode::NoFill, true, 20);
    Settle("Main_menu_panel", "PlayButton");
    PlayAJump();
    MissToTheOffer();
    Shot("15_continue_offer_diamonds");
    Tap("ContinueGemsButton");
    Settle("Shop_panel", "back_button");
    EXPECT_FALSE(Shown("ShopVideoButton")) << "no video to offer";
    EXPECT_TRUE(Shown("VideoUnavailable")) << "the empty slot says why";
    Shot("16_shop_from_the_offer");
}

}  // namespace

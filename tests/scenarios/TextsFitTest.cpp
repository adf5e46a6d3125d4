// Every text of every screen, in every shipped language, rendered as the
// game renders it: its width and height stay within its box. The game is
// played to each screen the way a player gets there (a fresh installation's
// consent question and first run, the menu with the reward due and counting
// down, a clock set back, every panel, the skins shop with a locked cat
// chosen, the share sheet, the games service's screens, a run with its HUD,
// pause, the end-run question, the continue offer in both its forms, the
// video and the shop without one), so texts
// filled in by the game (the reward's tag, the score's word, a countdown)
// are checked with what they really say. Each step is also pictured, in
// texts-fit/ in the build directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScreensRealScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SharedData.h"
#include "game/ui/GUIController.h"
#include "game/ui/ScreensDump.h"
#include "game/world/AutoplayBot.h"
#include "support/OutputDir.h"

namespace
{
using Outcome = game::AutoplayBot::Outcome;

// Rounding of the raster to whole pixels.
constexpr float kSlack = 1.0f;

std::string PathOf(const engine::GameObject& o)
{
    std::string path = o.name();
    for (const engine::Transform* p = o.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

class TextsFit : public screens_real::RealScene, public ::testing::WithParamInterface<const char*>
{
protected:
    // A new save (`rewardDue`: its daily reward waited for long enough), then the game on it.
    void Open(const std::string& name, bool pastTutorial, int diamonds = 75, bool rewardDue = false,
              platform::AdFillMode ads = platform::AdFillMode::Fill)
    {
        ads_ = ads;
        NewData(std::string("fit-") + GetParam() + "-" + name, pastTutorial, diamonds);
        if (rewardDue)
        {
            ASSERT_TRUE(engine::PlayerPrefs::Open(dir_.string()));
            engine::PlayerPrefs::SetString(game::SharedData::LAST_REWARD_TIME,
                                           "2026-01-01T00:00:00.0000000Z");
            engine::PlayerPrefs::Close();
        }
        Relaunch();
    }
    // The game again on the same save, its clock moved by `clockOffsetSeconds`.
    void Relaunch(double clockOffsetSeconds = 0.0)
    {
        game::HarnessOptions options;
        options.language = GetParam();
        options.clockOffsetSeconds = clockOffsetSeconds;
        options.ads = ads_;
        Launch(options);
    }

    // Every text of the scene that holds words, shown or waiting in a hidden
    // screen (a disabled one is never drawn), against its box. `step` names
    // the moment in messages and the picture.
    void Check(const std::string& step)
    {
        const std::filesystem::path shots = testsupport::OutputDir("texts-fit");
        EXPECT_TRUE(harness_->Screenshot(
            (shots / (std::string(GetParam()) + "_" + step + ".png")).string()));
        std::vector<engine::Text*> texts;
        engine::FindObjectsOfType(texts, true);
        for (engine::Text* text : texts)
        {
            if (text->text().empty() || !text->enabled() || text->gameObject().isDestroyed())
                continue;
            const auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
            if (!rect)
                continue;
            text->Rasterize(1.0f);
            const engine::Vector2 size = text->renderedSize();
            const engine::Rect box = rect->rect();
            const std::string key = PathOf(text->gameObject()) + "|" + text->text();
            if (!reported_.insert(key).second)
                continue;
            EXPECT_TRUE(size.x <= box.width + kSlack && size.y <= box.height + kSlack)
                << GetParam() << ", " << step << ": " << PathOf(text->gameObject()) << " \""
                << text->text() << "\" takes " << size.x << " x " << size.y << " in a box of "
                << box.width << " x " << box.height;
        }
    }

    void Settled(const std::string& panel, const char* button, const std::string& step)
    {
        ASSERT_NO_FATAL_FAILURE(Settle(panel, button));
        Check(step);
    }
    void ToMenu() { ASSERT_NO_FATAL_FAILURE(Settle("Main_menu_panel", "PlayButton")); }
    bool WaitRunning()
    {
        return harness_->RunUntil(
            [] { return game::GameManager::State() == game::GameState::Running; }, 5.0f);
    }

    game::AutoplayBot bot_;

private:
    platform::AdFillMode ads_ = platform::AdFillMode::Fill;
    std::set<std::string> reported_;  // each text and wording once
};

TEST_P(TextsFit, AFreshInstallationsConsentQuestionAndFirstRun)
{
    Open("fresh", false);
    ASSERT_NO_FATAL_FAILURE(Settle("GDPR_panel", "ConsentAgreeButton"));
    Check("consent");
    Tap("ConsentAgreeButton");
    ASSERT_TRUE(WaitRunning());
    harness_->RunSeconds(1.0f);
    Check("first_run");
    const Outcome jump = bot_.Jump(*harness_);
    ASSERT_TRUE(jump == Outcome::Landed || jump == Outcome::Perfect);
    harness_->RunSeconds(1.0f);
    Check("first_run_landed");
}

TEST_P(TextsFit, TheMenuTheRewardAndEveryPanel)
{
    // A rich player: the counter holds five digits.
    Open("menu", true, 99999, true);
    ASSERT_NO_FATAL_FAILURE(Settle("Main_menu_panel", "PlayButton"));
    Check("menu_reward_due");
    Tap("RewardButton");
    harness_->RunSeconds(0.3f);
    Check("reward_shower");
    harness_->RunSeconds(3.0f);
    Check("reward_counting_down");

    struct Sub
    {
        const char* button;
        const char* panel;
        const char* step;
    };
    for (const Sub& sub : {Sub{"SkinsButton", "Skins_panel", "skins"},
                           Sub{"SettingsButton", "Settings_panel", "settings"},
                           Sub{"GemCount", "Shop_panel", "shop"}})
    {
        Tap(sub.button);
        ASSERT_NO_FATAL_FAILURE(Settled(sub.panel, "back_button", sub.step));
        if (std::string(sub.panel) == "Skins_panel")
        {
            Tap("SkinTile_cat_02");  // a locked cat: its price and the buy button
            harness_->RunSeconds(0.5f);
            Check("skins_locked_chosen");
        }
        if (std::string(sub.panel) == "Settings_panel")
        {
            Tap("SoundToggle");
            harness_->RunSeconds(0.2f);
            Check("settings_sound_off");
            Tap("SoundToggle");
        }
        Tap("back_button");
        ASSERT_NO_FATAL_FAILURE(ToMenu());
    }
    // Panels reached through the screens' controller, as their callers do.
    for (const char* panel : {"Info_panel", "RateGame_panel"})
    {
        game::GUIController* gui = engine::FindObjectOfType<game::GUIController>(true);
        ASSERT_NE(gui, nullptr);
        engine::Transform* t = gui->transform().Find(panel);
        ASSERT_NE(t, nullptr) << panel;
        gui->TriggerTransition(&t->gameObject());
        ASSERT_NO_FATAL_FAILURE(Settled(panel, nullptr, panel));
        gui->TriggerTransition(&gui->transform().Find("Main_menu_panel")->gameObject());
        ASSERT_NO_FATAL_FAILURE(ToMenu());
    }

    Tap("LikeButton");
    harness_->RunSeconds(0.3f);
    Check("liked");
    harness_->RunSeconds(3.0f);
    Tap("ShareButton");
    harness_->RunSeconds(0.3f);
    ASSERT_TRUE(Shown("ShareSheet"));
    Check("share_sheet");
    Tap("ShareCopyButton");
    harness_->Step(2);
    Check("share_sheet_copied");
    Tap("ShareCloseButton");
    harness_->Step(2);

    ASSERT_TRUE(harness_->RunUntil([] { return Shown("AchievementsButton"); }, 3.0f));
    Tap("AchievementsButton");
    harness_->Step(2);
    for (int page = 1; page <= 3; ++page)
    {
        Check("achievements_page" + std::to_string(page));
        if (page < 3)
        {
            Tap("GamesScreenNextButton");
            harness_->Step(2);
        }
    }
    Tap("GamesScreenBackButton");
    harness_->Step(2);
    Tap("LeaderboardsButton");
    harness_->Step(2);
    Check("leaderboard");
}

TEST_P(TextsFit, ARunItsPauseItsContinueOfferAndItsEnd)
{
    Open("run", true);
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    Tap("PlayButton");
    ASSERT_TRUE(WaitRunning());
    harness_->RunSeconds(0.5f);
    Check("run_start");
    // One point, then more: the score's word in both forms.
    for (int i = 0; i < 2; ++i)
    {
        const Outcome jump = bot_.Jump(*harness_);
        ASSERT_TRUE(jump == Outcome::Landed || jump == Outcome::Perfect);
        harness_->RunSeconds(1.0f);
        Check("run_landed_" + std::to_string(i + 1));
    }
    Tap("PauseButton");
    ASSERT_NO_FATAL_FAILURE(Settled("Pause_panel", "ResumeButton", "pause"));
    Tap("QuitButton");
    ASSERT_NO_FATAL_FAILURE(Settled("Confirm_Pop_Up_panel", "NoButton", "pause_confirm"));
    Tap("NoButton");
    ASSERT_NO_FATAL_FAILURE(Settle("Pause_panel", "ResumeButton"));
    Tap("ResumeButton");
    ASSERT_TRUE(WaitRunning());
    ASSERT_NO_FATAL_FAILURE(screens_real::MissToTheOffer(*harness_, bot_));
    Check("continue_offer");
    Tap("ContinueVideoButton");
    harness_->RunSeconds(2.0f);
    ASSERT_TRUE(game::DumpScreens()["adShowing"].get<bool>());
    Check("video");
    Tap("AdCloseButton");
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    Check("menu_after_a_best");
}

// No video to be had: the shop says so, and the continue offer asks for diamonds.
TEST_P(TextsFit, WithoutVideosTheShopAndTheDiamondsOffer)
{
    Open("nofill", true, 75, false, platform::AdFillMode::NoFill);
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    Tap("GemCount");
    ASSERT_NO_FATAL_FAILURE(Settle("Shop_panel", "back_button"));
    ASSERT_TRUE(Shown("VideoUnavailable"));
    Check("shop_no_video");
    Tap("back_button");
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    Tap("PlayButton");
    ASSERT_TRUE(WaitRunning());
    const Outcome jump = bot_.Jump(*harness_);
    ASSERT_TRUE(jump == Outcome::Landed || jump == Outcome::Perfect);
    ASSERT_NO_FATAL_FAILURE(screens_real::MissToTheOffer(*harness_, bot_));
    ASSERT_TRUE(Shown("ContinueGemsButton"));
    Check("continue_offer_diamonds");
}

TEST_P(TextsFit, TheRewardAfterTheClockWasSetBack)
{
    Open("clock", true);
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    Tap("RewardButton");
    harness_->RunSeconds(4.0f);
    // The same save a day earlier by the device's clock.
    Relaunch(-86400.0);
    ASSERT_TRUE(harness_->RunUntil([] { return Shown("RewardNoticePanel"); }, 3.0f));
    harness_->RunSeconds(0.5f);
    Check("clock_set_back");
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, ::testing::ValuesIn(screens_real::kShippedLanguages),
                         screens_real::LanguageTestName);

}  // namespace

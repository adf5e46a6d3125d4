// The settings screen, the like and share buttons and the rate prompt on the
// real game scene, headless, with the device clock moved as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/audio/WavFile.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/SharedData.h"
#include "game/meta/RewardDiamondsController.h"
#include "game/services/RateThisGame.h"
#include "game/services/SocialLinks.h"
#include "game/world/AutoplaySession.h"
#include "platform/clock/DeviceClock.h"
#include "scenarios/OutwardScene.h"

namespace
{
using game::SharedData;
using game::SocialLinks;
using outward::OutwardScene;

constexpr double kDay = 24.0 * 3600.0;

class OutwardServices : public OutwardScene
{
protected:
    void TearDown() override
    {
        platform::DeviceClock::SetOffsetSeconds(0.0);
        OutwardScene::TearDown();
    }
    // One ordinary run to its end; the answer is the panel it leads to.
    std::string PlayOneRun()
    {
        game::AutoplayOptions one;
        one.runs = 1;
        one.landingsPerRun = 1;
        EXPECT_EQ(game::AutoplaySession(*harness, one).Play().runs, 1);
        harness->RunSeconds(1.5f);
        return harness->Dump()["activePanel"];
    }
    // The like's 50 diamonds shown as the daily reward shows its own: "+50"
    // over a dark cover, then a shower credited to the counter as it lands.
    // What has not landed yet is saved as owed, so a closed game pays it.
    void ExpectTheLikesGainShown(int before)
    {
        engine::GameObject* gain = game::Harness::FindActive("LikeGainText");
        ASSERT_NE(gain, nullptr) << "no sign of the like's diamonds";
        EXPECT_EQ(gain->GetComponent<engine::Text>()->text(), "+50");
        EXPECT_NE(game::Harness::FindActive("LikeBlackOut"), nullptr);
        EXPECT_NE(game::Harness::FindActive("LikeDiamond"), nullptr) << "no diamond in flight";
        EXPECT_EQ(SharedData::Diamonds() +
                      engine::PlayerPrefs::GetInt(game::RewardDiamondsController::PendingKey, 0),
                  before + 50);
        EXPECT_LT(SharedData::Diamonds(), before + 50) << "paid before the diamonds landed";
        ASSERT_TRUE(
            harness->RunUntil([] { return !game::Harness::FindActive("LikeGainText"); }, 5.0f));
        EXPECT_EQ(SharedData::Diamonds(), before + 50);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::RewardDiamondsController::PendingKey));
        harness->Step(2);
    }
    void SaveEnoughPlayTime()
    {
        Save([] { engine::PlayerPrefs::SetFloat(SharedData::PLAYER_TOTAL_PLAY_TIME, 900.0f); });
    }
};

TEST_F(OutwardServices, LikePaysFiftyOnceAcrossBothButtonsAndTheShareButtonTakesItsPlace)
{
    Open();
    ASSERT_NE(game::Harness::FindActive("LikeButton"), nullptr);
    EXPECT_EQ(game::Harness::FindActive("ShareButton"), nullptr);
    const int before = SharedData::Diamonds();

    Tap("LikeButton");
    ASSERT_NO_FATAL_FAILURE(ExpectTheLikesGainShown(before));
    EXPECT_EQ(game::Harness::FindActive("LikeButton"), nullptr);
    ASSERT_NE(game::Harness::FindActive("ShareButton"), nullptr);
    // The desktop reports no social app: the web page opens.
    EXPECT_EQ(Host().openedUrls, std::vector<std::string>{SocialLinks::FacebookWebUrl});

    // The settings screen's like opens the page again but pays nothing.
    Tap("SettingsButton");
    ASSERT_TRUE(PanelShown("Settings_panel"));
    Host().socialAppInstalled = true;
    Tap("SettingsLikeButton");
    EXPECT_EQ(SharedData::Diamonds(), before + 50);
    ASSERT_EQ(Host().openedUrls.size(), 2u);
    EXPECT_EQ(Host().openedUrls[1], SocialLinks::FacebookAppUrl);
    Tap("back_button");
    ASSERT_TRUE(MenuShown());

    Tap("ShareButton");
    ASSERT_EQ(Host().shares.size(), 1u);
    EXPECT_EQ(Host().shares[0].subject, "Play tailhop!");
    EXPECT_EQ(Host().shares[0].title, "Play tailhop!");
    EXPECT_EQ(Host().shares[0].text, SocialLinks::GamePageUrl);
    ASSERT_NE(game::Harness::FindActive("ShareSheet"), nullptr);
    ASSERT_TRUE(harness->Screenshot((dir / "share.png").string()));
    Tap("ShareCloseButton");
    EXPECT_EQ(game::Harness::FindActive("ShareSheet"), nullptr);

    // Kept across a restart: still the share button, still no second reward.
    Open();
    EXPECT_EQ(game::Harness::FindActive("LikeButton"), nullptr);
    EXPECT_NE(game::Harness::FindActive("ShareButton"), nullptr);
    EXPECT_EQ(SharedData::Diamonds(), before + 50);
    EXPECT_EQ(harness->Dump()["social"]["visited"], 1);
}

TEST_F(OutwardServices, TheSettingsLikeFirstAlsoPaysOnceAndSwapsTheMenuButtons)
{
    Open();
    const int before = SharedData::Diamonds();
    Tap("SettingsButton");
    ASSERT_TRUE(PanelShown("Settings_panel"));
    ASSERT_TRUE(harness->Screenshot((dir / "settings.png").string()));
    Tap("SettingsLikeButton");
    ASSERT_NO_FATAL_FAILURE(ExpectTheLikesGainShown(before));
    Tap("SettingsLikeButton");
    EXPECT_EQ(game::Harness::FindActive("LikeGainText"), nullptr) << "a second like shows a gain";
    EXPECT_EQ(SharedData::Diamonds(), before + 50);
    EXPECT_EQ(Host().openedUrls.size(), 2u);
    Tap("SettingsRateButton");
    EXPECT_EQ(Host().openedUrls.back(), SocialLinks::StoreUrl());
    EXPECT_EQ(harness->Dump()["rate"]["clicked"], 0);  // the settings' rate asks nothing
    Tap("back_button");
    ASSERT_TRUE(MenuShown());
    EXPECT_EQ(game::Harness::FindActive("LikeButton"), nullptr);
    EXPECT_NE(game::Harness::FindActive("ShareButton"), nullptr);
}

TEST_F(OutwardServices, TheRatePromptFollowsPlayTimeCalendarDaysAndTheAnswer)
{
    Open();
    // Too little play time: no prompt, the date stays "never".
    ASSERT_EQ(PlayOneRun(), "Main_menu_panel");
    SaveEnoughPlayTime();
    Open();
    ASSERT_EQ(PlayOneRun(), "RateGame_panel");
    ASSERT_TRUE(harness->Screenshot((dir / "rate.png").string()));
    Tap("RateLaterButton");
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(harness->Dump()["rate"]["clicked"], 0);

    platform::DeviceClock::MoveBy(2 * kDay);
    ASSERT_EQ(PlayOneRun(), "Main_menu_panel");  // and the date moves on
    platform::DeviceClock::MoveBy(2 * kDay);
    ASSERT_EQ(PlayOneRun(), "Main_menu_panel");  // two days since the last run end
    platform::DeviceClock::MoveBy(3 * kDay);
    ASSERT_EQ(PlayOneRun(), "RateGame_panel");
    Tap("RateYesButton");
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(harness->Dump()["rate"]["clicked"], 1);
    EXPECT_EQ(Host().openedUrls, std::vector<std::string>{SocialLinks::StoreUrl()});

    for (double days : {3.0, 30.0, 400.0})
    {
        platform::DeviceClock::MoveBy(days * kDay);
        ASSERT_EQ(PlayOneRun(), "Main_menu_panel") << days;
    }
}

// A long autoplay session crosses the play time that brings the rate prompt
// over the menu; the bot used to start the run under it and drag for ever.
TEST_F(OutwardServices, AutoplayAnswersTheRatePromptLaterAndPlaysOn)
{
    SaveEnoughPlayTime();
    Open();
    game::AutoplayOptions three;
    three.runs = 3;
    three.landingsPerRun = 1;
    const game::AutoplaySummary played = game::AutoplaySession(*harness, three).Play();
    EXPECT_EQ(played.runs, 3);
    EXPECT_EQ(played.landings, 3);
    EXPECT_EQ(harness->Dump()["rate"]["clicked"], 0);
}

// The play time is stored before the run's end asks: the run that takes the
// player past the gate is the one that is asked.
TEST_F(OutwardServices, TheRunThatPassesThePlayTimeGateAsksAtItsOwnEnd)
{
    Open();
    const float gate =
        engine::FindObjectOfType<game::RateThisGame>()->showPopupAfterSecondsOfPlayTime;
    harness.reset();
    Save([gate]
         { engine::PlayerPrefs::SetFloat(SharedData::PLAYER_TOTAL_PLAY_TIME, gate - 1.0f); });
    Open();
    ASSERT_EQ(PlayOneRun(), "RateGame_panel");
    EXPECT_GT(engine::PlayerPrefs::GetFloat(SharedData::PLAYER_TOTAL_PLAY_TIME), gate);
}

TEST_F(OutwardServices, AnUnreadableStoredPromptDateAsksAndIsMended)
{
    SaveEnoughPlayTime();
    Save([] { engine::PlayerPrefs::SetString(SharedData::LAST_RATE_GAME_PROMPT_DATE, "garbage"); });
    Open();
    ASSERT_EQ(PlayOneRun(), "RateGame_panel");
    const std::string mended = harness->Dump()["rate"]["lastPromptDate"];
    platform::CivilTime read;
    EXPECT_TRUE(game::RateThisGame::ParseStoredDate(mended, read)) << mended;
}

TEST_F(OutwardServices, SoundOffMutesTheMixAndStaysOffAfterARestart)
{
    Open();
    Tap("SettingsButton");
    ASSERT_TRUE(PanelShown("Settings_panel"));
    Tap("SoundToggle");
    EXPECT_EQ(harness->Dump()["settings"]["sound"], false);
    ASSERT_TRUE(harness->Screenshot((dir / "settings_off.png").string()));

    const std::string wav = (dir / "mix.wav").string();
    Open(wav);
    EXPECT_EQ(harness->Dump()["settings"]["sound"], false);
    PlayOneRun();  // jumps, landings, a fall: sounds that would be heard
    harness.reset();
    std::ifstream in(wav, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u + 48000u);
    int peak = 0;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
    {
        const auto sample = static_cast<short>(static_cast<unsigned char>(bytes[i]) |
                                               (static_cast<unsigned char>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_LE(peak, 4) << "muted mix peaked at " << peak;
}

// The loudest sample of a mix between two times (seconds from its start).
float PeakBetween(const engine::AudioClip& mix, double from, double to)
{
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * mix.frequency()) *
                       static_cast<std::size_t>(mix.channels());
    const auto last = std::min(mix.pcm().size(), static_cast<std::size_t>(to * mix.frequency()) *
                                                     static_cast<std::size_t>(mix.channels()));
    float peak = 0.0f;
    for (std::size_t i = first; i < last; ++i) peak = std::max(peak, std::fabs(mix.Sample(i)));
    return peak;
}

TEST_F(OutwardServices, SoundTurnedOnAgainIsHeardAtOnceAndStaysOnAfterARestart)
{
    Save([] { engine::PlayerPrefs::SetInt("Sound", 0); });  // turned off in an earlier session
    const std::string offThenOn = (dir / "off-then-on.wav").string();
    Open(offThenOn);
    Tap("SettingsButton");
    ASSERT_TRUE(PanelShown("Settings_panel"));
    EXPECT_EQ(harness->Dump()["settings"]["sound"], false);
    const double onAt = harness->Dump()["frame"].get<int>() * game::Harness::kFrameTime;
    Tap("SoundToggle");
    EXPECT_EQ(harness->Dump()["settings"]["sound"], true);
    EXPECT_EQ(engine::GameObject::Find("SoundLabel")->GetComponent<engine::Text>()->text(),
              engine::Localization::Get("Settings/SoundOn"));
    harness->RunSeconds(2.0f);
    const std::string restarted = (dir / "restarted.wav").string();
    Open(restarted);  // the first file is complete once its game is closed
    EXPECT_EQ(harness->Dump()["settings"]["sound"], true);
    harness->RunSeconds(1.0f);
    harness.reset();

    const engine::AudioClipPtr first = engine::WavFile::Read(offThenOn);
    ASSERT_NE(first, nullptr);
    ASSERT_GT(first->length(), onAt + 1.5);
    EXPECT_LE(PeakBetween(*first, 0.0, onAt - 0.1), 1e-4f) << "heard while off";
    EXPECT_GT(PeakBetween(*first, onAt + 0.2, onAt + 1.5), 0.01f) << "not heard once on";
    const engine::AudioClipPtr second = engine::WavFile::Read(restarted);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(PeakBetween(*second, 0.0, 0.5), 0.01f) << "not heard after the restart";
}

// A finished run's two events, as the analytics file holds them.
TEST_F(OutwardServices, ARunEndWritesGameEndAndPlayerFailedWithTheirValues)
{
    Open();
    PlayOneRun();
    const auto ends = Events("game_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["kind"], "attribution");
    EXPECT_EQ(ends[0]["params"], nlohmann::json({{"value", "1"}}));
    const auto failed = Events("Player_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["kind"], "engine");
    const nlohmann::json& p = failed[0]["params"];
    for (const char* key :
         {"pole_from_size", "pole_from_pos", "pole_to_size", "pole_to_pos", "fired_with_force",
          "active_item", "played_games", "current_jump", "used_continue"})
        EXPECT_TRUE(p.contains(key)) << key << " in " << p;
    EXPECT_EQ(p.size(), 9u) << p;
    EXPECT_EQ(p["active_item"], "None");
    EXPECT_EQ(p["used_continue"], false);
    EXPECT_EQ(p["pole_from_size"].get<std::string>().rfind("platform_", 0), 0u) << p;
}

}  // namespace

#pragma once
// Saved data for the screens' tests on the real game scene, written before
// the game starts, as a player's earlier sessions would have left it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBank.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Slingshot.h"
#include "game/scene/Harness.h"
#include "game/ui/ScreensDump.h"
#include "game/world/AutoplayBot.h"
#include "support/TempDir.h"

namespace screens_real
{

// Every language the game ships a table for (assets/i18n), for the tests
// that look at each screen in each of them.
inline constexpr const char* kShippedLanguages[] = {"en", "de", "fr",    "es", "it",
                                                    "nl", "pl", "pt-br", "tr"};
// A language code as a test's name ("pt-br" -> "pt_br").
inline std::string LanguageTestName(const ::testing::TestParamInfo<const char*>& info)
{
    std::string name(info.param);
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

// An empty data directory of its own for each test.
// Unique per call: the same test run twice at once (two checkouts, two
// ctest runs) must not share a save.
inline std::filesystem::path FreshDir(const std::string& name)
{
    return testsupport::UniqueDir("screens-real-" + name);
}

// A player who finished the tutorial and answered the consent question.
inline void SavePastTutorial(const std::filesystem::path& dir,
                             int diamonds = game::SharedData::DefaultDiamonds)
{
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.string()));
    engine::PlayerPrefs::SetInt(game::SharedData::SHOW_TUTORIAL, 0);
    engine::PlayerPrefs::SetInt(game::Slingshot::TutNextKey,
                                0);  // else the slingshot starts the tutorial again
    engine::PlayerPrefs::SetInt(game::SharedData::ASKED_FOR_AD_CONSENT, 1);
    engine::PlayerPrefs::SetInt(game::SharedData::AD_CONSENT_OBTAINED, 1);
    engine::PlayerPrefs::SetInt(game::SharedData::PLAYER_DIAMONDS, diamonds);
    engine::PlayerPrefs::Close();
}

// The real game scene, headless, over a data directory of its own, with the
// readers and taps the scene tests share. NewData() makes the directory (a
// player past the tutorial, or a new installation); Launch() starts the game
// on it, again for a restart; TearDown removes both.
class RealScene : public ::testing::Test
{
public:
    void NewData(const std::string& name, bool pastTutorial,
                 int diamonds = game::SharedData::DefaultDiamonds)
    {
        harness_.reset();
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
        dir_ = FreshDir(name);
        ASSERT_FALSE(dir_.empty());
        if (pastTutorial)
            SavePastTutorial(dir_, diamonds);
    }
    // `options`' data directory is this test's.
    void Launch(game::HarnessOptions options = {})
    {
        harness_.reset();
        options.dataDir = dir_.string();
        harness_ = std::make_unique<game::Harness>(options);
        ASSERT_TRUE(harness_->ok());
    }
    void TearDown() override
    {
        harness_.reset();
        std::filesystem::remove_all(dir_);
    }

    static std::string State()
    {
        return std::string(game::GameStateName(game::GameManager::State()));
    }
    static std::string Panel() { return game::DumpScreens()["activePanel"]; }
    static bool Shown(const std::string& name)
    {
        return game::Harness::FindActive(name) != nullptr;
    }
    // Active, and not behind the start-up cover or a slide's tap blocker.
    static bool Tappable(const std::string& name)
    {
        using game::Harness;
        return Harness::FindActive(name) && !Harness::FindActive("RaycastBlocker") &&
               !Harness::FindActive("PreloadingPanel");
    }
    void Tap(const std::string& name)
    {
        std::string error;
        ASSERT_TRUE(harness_->Tap(name, &error)) << error;
    }
    // The panel is in place and its button takes taps: the panel counts as
    // current at once, its slide and the back button's entry take 0.5 s.
    void Settle(const std::string& panel, const char* button)
    {
        ASSERT_TRUE(harness_->RunUntil(
            [&] { return Panel() == panel && (!button || Shown(button)); }, 5.0f))
            << "waiting for " << panel << ", at " << Panel();
        harness_->RunSeconds(0.8f);
    }

    std::filesystem::path dir_;
    std::unique_ptr<game::Harness> harness_;
};

// A missed jump of a run that may continue, the offer up and settled.
inline void MissToTheOffer(game::Harness& harness, game::AutoplayBot& bot)
{
    ASSERT_EQ(bot.Miss(harness), game::AutoplayBot::Outcome::Fell);
    ASSERT_TRUE(harness.RunUntil(
        [] { return game::DumpScreens()["continueOfferShown"].get<bool>(); }, 5.0f));
    harness.RunSeconds(0.5f);
}

// A button's click sound is playing through the mixer's click group.
inline bool ClickPlaying()
{
    game::SoundBank* bank = game::MainMixerController::SoundBank();
    if (!bank)
        return false;
    for (const engine::Handle<engine::AudioSource>& s : game::MainMixerController::CatSounds.Source)
        if (s && s->clip() == bank->ButtonClick && s->isPlaying() && s->outputAudioMixerGroup() &&
            s->outputAudioMixerGroup()->ChainVolume() > 0.0f)
            return true;
    return false;
}

// The shipped localisation table of `language`, as the build copied it.
inline nlohmann::json Table(const std::string& language)
{
    const auto path = std::filesystem::path(TAILHOP_BINARY).parent_path() / "assets" / "i18n" /
                      (language + ".json");
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    nlohmann::json table;
    if (in)
        in >> table;
    return table;
}

}  // namespace screens_real

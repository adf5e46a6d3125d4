#pragma once
// The daily reward on the real game scene, headless: a player past the
// consent question and the guided first run, with a chosen last reward time
// and, for the exact-time cases, a device clock that stands still.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Slingshot.h"
#include "game/meta/DailyRewardController.h"
#include "game/meta/RewardDiamondsController.h"
#include "game/scene/Harness.h"
#include "platform/clock/DateTimeText.h"
#include "platform/clock/DeviceClock.h"
#include "platform/clock/ManualClockSource.h"
#include "support/TempDir.h"

namespace reward_test
{

using platform::Ticks;
using platform::TicksPerSecond;

constexpr Ticks kHour = 3600 * TicksPerSecond;
constexpr Ticks kInterval = 8 * kHour;
// 2030-06-15T12:00:00Z: the still clock's "now".
constexpr Ticks kNow = 1907755200LL * TicksPerSecond;

struct Saved
{
    // The saved "LastRewardTime"; none: a new installation's first start.
    std::optional<std::string> lastRewardTime;
    int diamonds = 75;
    bool givenSpecial = true;
};

inline std::string Iso(Ticks t)
{
    return platform::DateTimeText::ToIso8601Utc(t);
}

class RewardScene : public ::testing::Test
{
protected:
    // `stillClock`: the device clock stands at kNow until moved by the test;
    // otherwise it is the headless run's clock (real time, then the frames).
    void Open(const Saved& saved, bool stillClock, const std::string& dirName = "")
    {
        if (dir_.empty())
        {
            const std::string name = dirName.empty() ? testsupport::CurrentTestName() : dirName;
            // Unique: two runs of a test at once share no save.
            dir_ = testsupport::UniqueDir("reward-" + name);
            ASSERT_FALSE(dir_.empty());
        }
        harness_.reset();
        game::HarnessOptions options;
        options.dataDir = dir_.string();
        options.seed = 11;
        harness_ = std::make_unique<game::Harness>(options);
        ASSERT_TRUE(harness_->ok());
        if (stillClock)
            platform::DeviceClock::SetSource(&clock_);
        engine::PlayerPrefs::SetInt(game::SharedData::SHOW_TUTORIAL, 0);
        engine::PlayerPrefs::SetInt(game::Slingshot::TutNextKey, 0);
        engine::PlayerPrefs::SetInt(game::SharedData::ASKED_FOR_AD_CONSENT, 1);
        engine::PlayerPrefs::SetInt(game::SharedData::PLAYER_DIAMONDS, saved.diamonds);
        // The harness's own first load has created keys of a first start: put
        // the saved data back to what the case describes.
        if (saved.givenSpecial)
            engine::PlayerPrefs::SetInt("givenSpecial", 1);
        else
            engine::PlayerPrefs::DeleteKey("givenSpecial");
        if (saved.lastRewardTime)
            engine::PlayerPrefs::SetString(game::SharedData::LAST_REWARD_TIME,
                                           *saved.lastRewardTime);
        else
            engine::PlayerPrefs::DeleteKey(game::SharedData::LAST_REWARD_TIME);
        engine::SceneManager::LoadScene("GameScene");
        Step(2);
    }
    // The same data directory, as a new start of the app would find it;
    // `clockOffsetSeconds` moves the headless run's clock.
    void Restart(bool stillClock, double clockOffsetSeconds = 0.0)
    {
        harness_.reset();
        game::HarnessOptions options;
        options.dataDir = dir_.string();
        options.seed = 12;
        options.clockOffsetSeconds = clockOffsetSeconds;
        harness_ = std::make_unique<game::Harness>(options);
        ASSERT_TRUE(harness_->ok());
        if (stillClock)
            platform::DeviceClock::SetSource(&clock_);
        engine::SceneManager::LoadScene("GameScene");
        Step(2);
    }
    void TearDown() override
    {
        game::GameManager::is_in_tutorial = false;
        harness_.reset();
        std::filesystem::remove_all(dir_);
    }

    void Step(int frames = 1) { harness_->Step(frames); }
    void Tap(const std::string& name)
    {
        std::string error;
        ASSERT_TRUE(harness_->Tap(name, &error)) << error;
    }
    // Frames until the shower has landed, at most `seconds`.
    bool RunUntilShowerEnds(float seconds = 5.0f)
    {
        return harness_->RunUntil([this] { return !Shower().showerRunning(); }, seconds);
    }
    nlohmann::json R() const { return harness_->Dump()["reward"]; }
    game::DailyRewardController& Reward()
    {
        return *engine::FindObjectOfType<game::DailyRewardController>(true);
    }
    game::RewardDiamondsController& Shower() { return *Reward().RewardDiamondsController; }
    int GainShown()
    {
        const std::string gain = Shower().gainText->text();
        EXPECT_EQ(gain.rfind("+", 0), 0u) << gain;
        return std::stoi(gain.substr(1));
    }
    bool Active(const std::string& name) const { return engine::GameObject::Find(name) != nullptr; }

    platform::ManualClockSource clock_{kNow};
    std::filesystem::path dir_;
    std::unique_ptr<game::Harness> harness_;
};

}  // namespace reward_test

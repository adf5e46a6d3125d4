// Saved data of a new installation and the rules of its keys; the player's
// diamonds and played games.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/core/TempPrefs.h"
#include "platform/clock/DateTimeText.h"
#include "platform/clock/DeviceClock.h"
#include "platform/clock/ManualClockSource.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"

namespace
{
using engine::PlayerPrefs;
using game::SharedData;

// Base for the tests of saved values. The count of unlocked skins and the play time are static, so
// SetUp puts them back to what a new installation has.
class SavedData : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The 1 stands for cat_01, which reads as unlocked without a stored key.
        SharedData::CharachtersUnlocked = 1;
        SharedData::totalPlayTime = 0.0f;
    }
    // A plain member: opened before SetUp and closed after TearDown, so it is there for the whole
    // life of the engine fixture.
    gametest::TempPrefs prefs;
};

TEST_F(SavedData, NewInstallationDefaults)
{
    EXPECT_EQ(SharedData::Diamonds(), 75);
    EXPECT_EQ(SharedData::BestScore(), 0);
    EXPECT_EQ(SharedData::PlayedGames(), 0);
    EXPECT_TRUE(SharedData::Sound());
    EXPECT_TRUE(SharedData::ShowTutorial());
    EXPECT_EQ(SharedData::ActiveCharacter(), "cat_01");
    EXPECT_TRUE(SharedData::IsCharacterUnlocked("cat_01"));
    EXPECT_FALSE(SharedData::IsCharacterUnlocked("cat_02"));
    // Reading cat_01 above added nothing, since it has no saved value to add.
    EXPECT_EQ(SharedData::CharachtersUnlocked, 1);
    // Reading the defaults stores nothing.
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerDiamonds"));
    EXPECT_FALSE(PlayerPrefs::HasKey("ShowTutorial"));
}

// A negative count is a damaged or hand-edited save: it reads as 0 (no
// "-5" diamonds on screen, no games or best score below zero), said once
// per value however often the screens read it; 0 and up read as saved.
TEST_F(SavedData, NegativeCountsReadAsZeroWithOneLogLine)
{
    struct Case
    {
        const char* key;
        // A pointer to the static getter, so that one table covers all three counters.
        int (*read)();
        int saved;
        // What the getter has to return, which differs from `saved` when that is negative.
        int reads;
    };
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    // Diamonds come up with several values, since the log line is owed once per value.
    const Case cases[] = {
        {SharedData::PLAYER_DIAMONDS, SharedData::Diamonds, -5, 0},
        {SharedData::PLAYER_GAMES, SharedData::PlayedGames, -1, 0},
        {SharedData::PLAYER_BEST_SCORE, SharedData::BestScore, -100, 0},
        {SharedData::PLAYER_DIAMONDS, SharedData::Diamonds, -2147483647 - 1, 0},
        {SharedData::PLAYER_DIAMONDS, SharedData::Diamonds, 0, 0},
        {SharedData::PLAYER_BEST_SCORE, SharedData::BestScore, 4321, 4321},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.saved));
        // Each case counts only its own lines.
        engine::Log::ClearHistory();
        PlayerPrefs::SetInt(c.key, c.saved);
        // Three reads of the same value, so a line written on every read would be counted three
        // times.
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(c.read(), c.reads);
        const std::string line = std::string(c.key) + " held " + std::to_string(c.saved);
        EXPECT_EQ(engine::Log::Count(line), c.saved < 0 ? 1u : 0u);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key),
                  c.saved);  // reading repairs nothing behind the player's back
    }
}

struct BoolCase
{
    int stored;
    bool reads;
};

// Runs each stored value through two boolean keys, which must follow the same rule.
class SavedBoolean : public SavedData, public ::testing::WithParamInterface<BoolCase>
{
};

TEST_P(SavedBoolean, OnlyOneReadsAsTrue)
{
    PlayerPrefs::SetInt("Sound", GetParam().stored);
    PlayerPrefs::SetInt("ShowTutorial", GetParam().stored);
    EXPECT_EQ(SharedData::Sound(), GetParam().reads);
    EXPECT_EQ(SharedData::ShowTutorial(), GetParam().reads);
}

// 2 and -1 are here to show that being non-zero is not enough.
INSTANTIATE_TEST_SUITE_P(Values, SavedBoolean,
                         ::testing::Values(BoolCase{1, true}, BoolCase{0, false},
                                           BoolCase{2, false}, BoolCase{-1, false}));

TEST_F(SavedData, BooleanSettersStoreOneOrZero)
{
    SharedData::SetSound(false);
    // The default of 7 is neither 0 nor 1, so a key that was never stored cannot pass.
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 7), 0);
    SharedData::SetShowTutorial(true);
    EXPECT_EQ(PlayerPrefs::GetInt("ShowTutorial", 7), 1);
}

TEST_F(SavedData, UnlockingTwiceCountsOnce)
{
    PlayerPrefs::SetInt("ShowTutorial", 0);
    SharedData::UnlockCharacter("cat_07");
    EXPECT_EQ(PlayerPrefs::GetInt("cat_07", 0), 1);
    EXPECT_EQ(SharedData::CharachtersUnlocked, 2);
    SharedData::UnlockCharacter("cat_07");
    // The second unlock finds the skin already stored and leaves the count at 2.
    EXPECT_EQ(SharedData::CharachtersUnlocked, 2);
    EXPECT_TRUE(SharedData::IsCharacterUnlocked("cat_07"));
    // Every reading call adds the saved value again, as the shop's one call per skin expects.
    EXPECT_EQ(SharedData::CharachtersUnlocked, 3);
}

TEST_F(SavedData, UnlockingTheFirstSkinStoresItToo)
{
    SharedData::UnlockCharacter("cat_01");
    EXPECT_EQ(PlayerPrefs::GetInt("cat_01", 0), 1);
    // cat_01 reads as unlocked without a key, but the unlock goes by the stored key: the key is
    // missing, so it is written and the count goes from 1 to 2.
    EXPECT_EQ(SharedData::CharachtersUnlocked, 2);
}

TEST_F(SavedData, LastRewardTimeIsCreatedOnFirstRead)
{
    EXPECT_FALSE(PlayerPrefs::HasKey("LastRewardTime"));
    const platform::Ticks before = platform::DeviceClock::UtcNow();
    // This read stores the present time as well as returning it, so it has to fall between the two
    // clock reads.
    const std::string first = SharedData::LastRewardTime();
    const platform::Ticks after = platform::DeviceClock::UtcNow();
    ASSERT_TRUE(PlayerPrefs::HasKey("LastRewardTime"));
    // ISO 8601 UTC, whatever the device's language: "2026-12-25T08:05:09.1234567Z".
    EXPECT_EQ(first.substr(10, 1), "T");
    EXPECT_EQ(first.back(), 'Z');
    platform::Ticks saved = 0;
    ASSERT_TRUE(platform::DateTimeText::ParseUtc(PlayerPrefs::GetString("LastRewardTime"), saved));
    // Bracketed by reads before and after: a loaded machine's pause cannot fail it.
    EXPECT_GE(saved, before);
    EXPECT_LE(saved, after);
    // Once stored, the text comes back as it is, even in this form with a space and no Z.
    SharedData::SetLastRewardTime("2020-01-02 03:04:05");
    EXPECT_EQ(SharedData::LastRewardTime(), "2020-01-02 03:04:05");
}

TEST_F(SavedData, StartCreatesTheMissingKeysAndKeepsExistingOnes)
{
    PlayerPrefs::SetFloat("PLAYER_TOTAL_PLAY_TIME", 123.5f);
    // Already set, so Start must leave it at 1 while it creates the missing keys around it.
    PlayerPrefs::SetInt("AD_CONSENT_OBTAINED", 1);
    // The local year before and after: a run over New Year stays right.
    const int yearBefore = platform::DeviceClock::LocalNow().year;
    auto& data = engine::GameObject::Create("SharedData").AddComponent<SharedData>();
    // The missing keys are checked only after a frame, which gives the component its Start.
    Frames(1);
    (void)data;
    const int yearAfter = platform::DeviceClock::LocalNow().year;
    EXPECT_FLOAT_EQ(SharedData::totalPlayTime, 123.5f);
    EXPECT_TRUE(PlayerPrefs::HasKey("PLAYER_PLAY_TIME_BUFFER"));
    // Reading with 9 as the default tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("ANDROID_RATE_GAME_POPUP_CLICKED", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("FACEBOOK_PAGE_VISITED", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ASKED_FOR_AD_CONSENT", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("AD_CONSENT_OBTAINED", 9), 1);
    const std::string prompt = PlayerPrefs::GetString("LAST_RATE_GAME_PROMPT_DATE");
    // Date and time with a space between them: 10 + 1 + 8 characters. The assertion also guards
    // the substr and stoi below.
    ASSERT_EQ(prompt.size(), 19u);
    const int promptYear = std::stoi(prompt.substr(0, 4));
    EXPECT_GE(promptYear + 20, yearBefore);
    EXPECT_LE(promptYear + 20, yearAfter);
}

TEST_F(SavedData, TheNeverPromptedDateIsTwentyYearsBeforeTheDeviceClocksLocalTime)
{
    // POSIX offsets count westwards, so JST-9 is nine hours ahead of UTC.
    testsupport::ScopedEnv tz("TZ", "JST-9");
    // Makes the C library take up the changed TZ.
    tzset();
    platform::CivilTime utc;
    utc.year = 2030;
    utc.month = 6;
    utc.day = 15;
    utc.hour = 20;
    platform::ManualClockSource manual(utc.ToTicks());
    platform::DeviceClock::SetSource(&manual);
    engine::GameObject::Create("SharedData").AddComponent<SharedData>();
    Frames(1);
    // The clock was given a pointer to the local `manual`, so it must be released before the test
    // returns.
    platform::DeviceClock::Reset();
    // 20:00 UTC on 15 June is 05:00 on 16 June at nine hours ahead, and 20 years back from 2030 is
    // 2010. Using UTC would give the 15th.
    EXPECT_EQ(PlayerPrefs::GetString("LAST_RATE_GAME_PROMPT_DATE"), "2010-06-16 05:00:00");
}

TEST_F(SavedData, StartStoresZeroPlayTimeOnANewInstallation)
{
    engine::GameObject::Create("SharedData").AddComponent<SharedData>();
    Frames(1);
    // The key must exist although its value is 0: a stored zero, not just a default.
    EXPECT_TRUE(PlayerPrefs::HasKey("PLAYER_TOTAL_PLAY_TIME"));
    EXPECT_FLOAT_EQ(SharedData::totalPlayTime, 0.0f);
}

class PlayerData : public SavedData
{
protected:
    // The player loads its saved values while it is being added, so a test stores them before
    // calling this. No frame is needed.
    game::Player& MakePlayer()
    {
        return engine::GameObject::Create("GameManager").AddComponent<game::Player>();
    }
};

TEST_F(PlayerData, LoadsTheSavedValuesAtCreation)
{
    PlayerPrefs::SetInt("PlayerBestScore", 12);
    PlayerPrefs::SetInt("PlayerDiamonds", 40);
    PlayerPrefs::SetInt("PlayerGames", 3);
    auto& player = MakePlayer();
    EXPECT_EQ(player.BestScore(), 12);
    EXPECT_EQ(player.Diamonds(), 40);
    EXPECT_EQ(player.PlayedGames(), 3);
    EXPECT_EQ(player.CurrentScore(), 0);
    EXPECT_EQ(player.JumpNumber(), 0);
}

TEST_F(PlayerData, IncrementBuildsOnTheSavedBalanceDecrementOnTheMemoryOne)
{
    auto& player = MakePlayer();
    EXPECT_EQ(player.Diamonds(), 75);
    PlayerPrefs::SetInt("PlayerDiamonds", 100);  // changed elsewhere
    player.IncrementDiamondsAmount(5);
    // 100 + 5, from the saved balance; building on the 75 in memory would give 80.
    EXPECT_EQ(player.Diamonds(), 105);
    EXPECT_EQ(SharedData::Diamonds(), 105);
    EXPECT_TRUE(engine::Log::Contains("PF::Pur::Increase diamonds by 5"));
    PlayerPrefs::SetInt("PlayerDiamonds", 500);
    player.DecreaseDiamondsAmount(30);
    // 105 - 30, from the balance in memory, and it replaces the 500 saved meanwhile. That it
    // equals a new installation's 75 is chance.
    EXPECT_EQ(player.Diamonds(), 75);
    EXPECT_EQ(SharedData::Diamonds(), 75);
}

TEST_F(PlayerData, ScoreAndPlayedGames)
{
    auto& player = MakePlayer();
    player.AddToCurrentScore(2);
    player.AddToCurrentScore(1);
    EXPECT_EQ(player.CurrentScore(), 3);
    // Counts calls, not points: 2 and 1 were added in two calls.
    EXPECT_EQ(player.JumpNumber(), 2);
    player.IncrementPlayedGames();
    EXPECT_EQ(SharedData::PlayedGames(), 1);
    player.ResetCurrentScore();
    EXPECT_EQ(player.CurrentScore(), 0);
    EXPECT_EQ(player.JumpNumber(), 0);
}

// Counters built up over years of play stop at the largest int instead of
// wrapping to a negative balance, score or count.
TEST_F(PlayerData, CountersSaturateAtTheLargestInt)
{
    constexpr int kMax = 2147483647;
    PlayerPrefs::SetInt("PlayerDiamonds", kMax - 1);
    PlayerPrefs::SetInt("PlayerGames", kMax);
    auto& player = MakePlayer();
    // One below the limit plus 50 does not fit an int, so the balance stops at the limit, both in
    // memory and in the saved data.
    player.IncrementDiamondsAmount(50);
    EXPECT_EQ(player.Diamonds(), kMax);
    EXPECT_EQ(SharedData::Diamonds(), kMax);
    player.IncrementPlayedGames();
    EXPECT_EQ(SharedData::PlayedGames(), kMax);
    player.AddToCurrentScore(kMax);
    player.AddToCurrentScore(kMax);
    EXPECT_EQ(player.CurrentScore(), kMax);

    // A hand-edited balance below zero reads as 0; taking the most an int
    // holds from there does not wrap round.
    PlayerPrefs::SetInt("PlayerDiamonds", -kMax);
    // Adding 0 still reads the saved balance afresh, which brings the 0 read for a negative value
    // into memory.
    player.IncrementDiamondsAmount(0);
    EXPECT_EQ(player.Diamonds(), 0);
    player.DecreaseDiamondsAmount(kMax);
    // 0 - 2147483647 still fits, as the lowest int is one less. The balance in memory may go below
    // zero, while the getter for the saved one reads it as 0.
    EXPECT_EQ(player.Diamonds(), -kMax);
    EXPECT_EQ(SharedData::Diamonds(), 0);

    // A hand-edited skin key is no purchase: it neither counts nor unlocks.
    PlayerPrefs::SetInt("cat_05", kMax);
    // Taken before the read, because a read can itself add to the count.
    const int before = SharedData::CharachtersUnlocked;
    EXPECT_FALSE(SharedData::IsCharacterUnlocked("cat_05"));
    EXPECT_EQ(SharedData::CharachtersUnlocked, before);
    // The count itself stops at the end of int.
    SharedData::CharachtersUnlocked = kMax;
    // A skin not stored before, so this unlock would add one if the count were not at its limit.
    SharedData::UnlockCharacter("cat_06");
    EXPECT_EQ(SharedData::CharachtersUnlocked, kMax);
}

}  // namespace

#include "game/core/SharedData.h"

#include <cstdio>

#include "engine/core/Saturating.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "platform/clock/DateTimeText.h"
#include "platform/clock/DeviceClock.h"

namespace game
{
namespace
{
using engine::PlayerPrefs;
using platform::CivilTime;
using platform::DeviceClock;

// DateTimeFormat's text of a calendar reading.
std::string Format(const CivilTime& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

platform::Ticks FromEpochSeconds(long long epochSeconds)
{
    return static_cast<platform::Ticks>(epochSeconds) * platform::TicksPerSecond;
}
}  // namespace

int SharedData::BestScore()
{
    return PlayerPrefs::GetInt(PLAYER_BEST_SCORE, 0);
}
void SharedData::SetBestScore(int value)
{
    PlayerPrefs::SetInt(PLAYER_BEST_SCORE, value);
}
int SharedData::Diamonds()
{
    return PlayerPrefs::GetInt(PLAYER_DIAMONDS, DefaultDiamonds);
}
void SharedData::SetDiamonds(int value)
{
    PlayerPrefs::SetInt(PLAYER_DIAMONDS, value);
}
int SharedData::PlayedGames()
{
    return PlayerPrefs::GetInt(PLAYER_GAMES, 0);
}
void SharedData::SetPlayedGames(int value)
{
    PlayerPrefs::SetInt(PLAYER_GAMES, value);
}
bool SharedData::Sound()
{
    return GetBool(SOUND, true);
}
void SharedData::SetSound(bool value)
{
    SetBool(SOUND, value);
}
bool SharedData::ShowTutorial()
{
    return GetBool(SHOW_TUTORIAL, true);
}
void SharedData::SetShowTutorial(bool value)
{
    SetBool(SHOW_TUTORIAL, value);
}
std::string SharedData::ActiveCharacter()
{
    return PlayerPrefs::GetString(ACTIVE_CHARACTER, DefaultCharacter);
}
void SharedData::SetActiveCharacter(const std::string& value)
{
    PlayerPrefs::SetString(ACTIVE_CHARACTER, value);
}

std::string SharedData::LastRewardTime()
{
    if (PlayerPrefs::HasKey(LAST_REWARD_TIME))
        return PlayerPrefs::GetString(LAST_REWARD_TIME);
    PlayerPrefs::SetString(LAST_REWARD_TIME,
                           platform::DateTimeText::ToIso8601Utc(DeviceClock::UtcNow()));
    return platform::DateTimeText::ToIso8601Utc(DeviceClock::UtcNow());
}

void SharedData::SetLastRewardTime(const std::string& value)
{
    PlayerPrefs::SetString(LAST_REWARD_TIME, value);
}

bool SharedData::IsCharacterUnlocked(const std::string& templateName)
{
    if (templateName == DefaultCharacter)
        return true;
    const int stored = PlayerPrefs::GetInt(templateName, 0);
    CharachtersUnlocked = engine::SaturatingAdd(CharachtersUnlocked, stored);
    return stored == 1;
}

void SharedData::UnlockCharacter(const std::string& templateName)
{
    if (PlayerPrefs::GetInt(templateName, 0) != 0)
        return;
    CharachtersUnlocked = engine::SaturatingAdd(CharachtersUnlocked, 1);
    PlayerPrefs::SetInt(templateName, 1);
    if (!ShowTutorial())
    {
        if (auto* achievements = PurrflyAchievementsScript::Instance())
            achievements->OnSkinBuy();
    }
}

std::string SharedData::FormatUtc(long long epochSeconds)
{
    return Format(CivilTime::FromTicks(FromEpochSeconds(epochSeconds)));
}

std::string SharedData::FormatLocal(long long epochSeconds)
{
    return Format(DeviceClock::ToLocal(FromEpochSeconds(epochSeconds)));
}

void SharedData::Start()
{
    if (PlayerPrefs::HasKey(PLAYER_TOTAL_PLAY_TIME))
        totalPlayTime = PlayerPrefs::GetFloat(PLAYER_TOTAL_PLAY_TIME, 0.0f);
    else
        PlayerPrefs::SetFloat(PLAYER_TOTAL_PLAY_TIME, 0.0f);
    if (!PlayerPrefs::HasKey(PLAYER_PLAY_TIME_BUFFER))
        PlayerPrefs::SetFloat(PLAYER_PLAY_TIME_BUFFER, 0.0f);
    CreateIntIfAbsent(ANDROID_RATE_GAME_POPUP_CLICKED, 0);
    if (!PlayerPrefs::HasKey(LAST_RATE_GAME_PROMPT_DATE))
    {
        // "Never prompted": far enough back that any waiting period has passed.
        CivilTime past = DeviceClock::LocalNow();
        past.year -= 20;
        if (past.month == 2 && past.day == 29)
            past.day = 28;
        PlayerPrefs::SetString(LAST_RATE_GAME_PROMPT_DATE, Format(past));
    }
    CreateIntIfAbsent(FACEBOOK_PAGE_VISITED, 0);
    CreateIntIfAbsent(ASKED_FOR_AD_CONSENT, 0);
    CreateIntIfAbsent(AD_CONSENT_OBTAINED, 0);
}

bool SharedData::GetBool(const char* key, bool defaultValue)
{
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SharedData::SetBool(const char* key, bool value)
{
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

void SharedData::CreateIntIfAbsent(const char* key, int value)
{
    if (!PlayerPrefs::HasKey(key))
        PlayerPrefs::SetInt(key, value);
}

}  // namespace game

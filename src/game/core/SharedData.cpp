#include "game/core/SharedData.h"

#include <ctime>

#include "engine/core/Saturating.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/PurrflyAchievementsScript.h"

namespace game
{
namespace
{
using engine::PlayerPrefs;

long long Now()
{
    return static_cast<long long>(std::time(nullptr));
}

std::string Format(const std::tm& tm)
{
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, SharedData::DateTimeFormat, &tm);
    return std::string(text, n);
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
    PlayerPrefs::SetString(LAST_REWARD_TIME, FormatUtc(Now()));
    return FormatUtc(Now());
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
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return Format(tm);
}

std::string SharedData::FormatLocal(long long epochSeconds)
{
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Format(tm);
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
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        tm.tm_year -= 20;
        PlayerPrefs::SetString(LAST_RATE_GAME_PROMPT_DATE, Format(tm));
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

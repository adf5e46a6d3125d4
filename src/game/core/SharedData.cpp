/*
 * Reads and writes the shared settings and counts through PlayerPrefs, and keeps the total play
 * time. Negative counts and unusable times are read as 0, with a warning in the log. Start loads
 * the stored total into totalPlayTime; focus loss, quit and destruction later save it through
 * StoreTotalPlayTime, which adds only the difference from the stored total to the buffer, so calls
 * close together do not count play twice.
 */
#include "game/core/SharedData.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogLine.h"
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
    return ReadCount(PLAYER_BEST_SCORE, 0);
}
void SharedData::SetBestScore(int value)
{
    PlayerPrefs::SetInt(PLAYER_BEST_SCORE, value);
}
int SharedData::Diamonds()
{
    return ReadCount(PLAYER_DIAMONDS, DefaultDiamonds);
}
void SharedData::SetDiamonds(int value)
{
    PlayerPrefs::SetInt(PLAYER_DIAMONDS, value);
}
int SharedData::PlayedGames()
{
    return ReadCount(PLAYER_GAMES, 0);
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
    // Returns before the counting below, since CharachtersUnlocked already starts at 1: with three
    // bought skins, one query for each skin brings it to 4.
    if (templateName == DefaultCharacter)
        return true;
    // Only 1 means bought: a damaged or edited value counts as locked and adds nothing.
    const bool unlocked = PlayerPrefs::GetInt(templateName, 0) == 1;
    if (unlocked)
        CharachtersUnlocked = engine::SaturatingAdd(CharachtersUnlocked, 1);
    return unlocked;
}

void SharedData::UnlockCharacter(const std::string& templateName)
{
    // A skin already bought stops here, so neither the count nor the achievement call is repeated
    // for it.
    if (PlayerPrefs::GetInt(templateName, 0) == 1)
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

float SharedData::ReadSeconds(const char* key)
{
    const float value = PlayerPrefs::GetFloat(key, 0.0f);
    // An infinite or NaN total let through here would keep the difference in StoreTotalPlayTime
    // from ever being above 0, and no play time would be saved again.
    if (std::isfinite(value) && value >= 0.0f)
        return value;
    engine::Log::Warning(std::string("SharedData: ") + key + " held " + std::to_string(value) +
                         ", read as 0");
    return 0.0f;
}

int SharedData::ReadCount(const char* key, int defaultValue)
{
    const int value = PlayerPrefs::GetInt(key, defaultValue);
    if (value >= 0)
        return value;
    // The counts are read every frame by the screens: one line per damaged
    // value, not one per read.
    struct Reported
    {
        const char* key;
        int value;
    };
    // Holds the last damaged value reported for each key. Keys are matched by address, which works
    // because the callers pass this class's own constants; three keys come here, so four slots are
    // enough. If the diamonds hold -5, the first read warns and later ones quietly return 0, while
    // a change to -8 warns again.
    static Reported reported[4] = {};
    for (Reported& r : reported)
        if (r.key == key && r.value == value)
            return 0;
    // Slots fill from the front, so a key meets its own slot before a free one and its new value
    // replaces the old.
    for (Reported& r : reported)
        if (!r.key || r.key == key)
        {
            r = {key, value};
            break;
        }
    engine::Log::Warning(engine::LogLine()
                         << "SharedData: " << key << " held " << value << ", read as 0");
    return 0;
}

void SharedData::StoreTotalPlayTime()
{
    const float stored = ReadSeconds(PLAYER_TOTAL_PLAY_TIME);
    // With 130 s in memory, 100 stored and 20 buffered, 30 are unstored: the total becomes 130 and
    // the buffer 50.
    const float unstored = static_cast<float>(totalPlayTime - stored);
    // A total behind the save, such as 0 before Start has run, gives a negative difference and
    // leaves the save untouched. The negated test also returns on NaN.
    if (!(unstored > 0.0f))
        return;
    // The total first: a process killed between the two writes loses a few
    // seconds of achievement progress instead of counting them twice.
    PlayerPrefs::SetFloat(PLAYER_TOTAL_PLAY_TIME, static_cast<float>(totalPlayTime));
    PlayerPrefs::SetFloat(PLAYER_PLAY_TIME_BUFFER, ReadSeconds(PLAYER_PLAY_TIME_BUFFER) + unstored);
}

void SharedData::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
        StoreTotalPlayTime();
}

void SharedData::OnApplicationQuit()
{
    StoreTotalPlayTime();
}

void SharedData::OnDestroy()
{
    StoreTotalPlayTime();
}

// Creates only absent keys, so saved values survive a restart. Loading the total replaces the one
// in memory, so earlier play in this process is kept only if it was stored before.
void SharedData::Start()
{
    // The stored total is the truth at start, 0 on a new installation.
    totalPlayTime = ReadSeconds(PLAYER_TOTAL_PLAY_TIME);
    if (!PlayerPrefs::HasKey(PLAYER_TOTAL_PLAY_TIME))
        PlayerPrefs::SetFloat(PLAYER_TOTAL_PLAY_TIME, 0.0f);
    if (!PlayerPrefs::HasKey(PLAYER_PLAY_TIME_BUFFER))
        PlayerPrefs::SetFloat(PLAYER_PLAY_TIME_BUFFER, 0.0f);
    CreateIntIfAbsent(ANDROID_RATE_GAME_POPUP_CLICKED, 0);
    if (!PlayerPrefs::HasKey(LAST_RATE_GAME_PROMPT_DATE))
    {
        // "Never prompted": far enough back that any waiting period has passed.
        CivilTime past = DeviceClock::LocalNow();
        past.year -= 20;
        // The year 20 years back may not be a leap year: 29 February 2120 would become 29 February
        // 2100, a day that does not exist.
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
    // The default covers only an absent key: a stored 5 reads as false even where the default is
    // true.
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

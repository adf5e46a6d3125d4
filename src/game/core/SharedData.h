#pragma once
// The saved keys that several subsystems share, read with their defaults at
// every access (nothing cached), plus counters shared while the app runs.
// Saved booleans are integers: only 1 reads as true.
#include <string>

#include "engine/core/Component.h"

namespace game
{

class SharedData : public engine::Component
{
public:
    static constexpr const char* PLAYER_BEST_SCORE = "PlayerBestScore";
    static constexpr const char* PLAYER_DIAMONDS = "PlayerDiamonds";
    static constexpr const char* PLAYER_GAMES = "PlayerGames";
    static constexpr const char* SOUND = "Sound";
    static constexpr const char* SHOW_TUTORIAL = "ShowTutorial";
    static constexpr const char* ACTIVE_CHARACTER = "ActiveCharacter";
    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";

    static constexpr const char* PLAYER_TOTAL_PLAY_TIME = "PLAYER_TOTAL_PLAY_TIME";
    static constexpr const char* PLAYER_PLAY_TIME_BUFFER = "PLAYER_PLAY_TIME_BUFFER";
    static constexpr const char* ANDROID_RATE_GAME_POPUP_CLICKED =
        "ANDROID_RATE_GAME_POPUP_CLICKED";
    static constexpr const char* LAST_RATE_GAME_PROMPT_DATE = "LAST_RATE_GAME_PROMPT_DATE";
    static constexpr const char* FACEBOOK_PAGE_VISITED = "FACEBOOK_PAGE_VISITED";
    static constexpr const char* ASKED_FOR_AD_CONSENT = "ASKED_FOR_AD_CONSENT";
    static constexpr const char* AD_CONSENT_OBTAINED = "AD_CONSENT_OBTAINED";

    static constexpr int DefaultDiamonds = 75;
    static constexpr const char* DefaultCharacter = "cat_01";
    // How LAST_RATE_GAME_PROMPT_DATE is written (a local date and time).
    static constexpr const char* DateTimeFormat = "%Y-%m-%d %H:%M:%S";

    static int BestScore();
    static void SetBestScore(int value);
    static int Diamonds();
    static void SetDiamonds(int value);
    static int PlayedGames();
    static void SetPlayedGames(int value);
    static bool Sound();
    static void SetSound(bool value);
    static bool ShowTutorial();
    static void SetShowTutorial(bool value);
    static std::string ActiveCharacter();
    static void SetActiveCharacter(const std::string& value);
    // ISO 8601 UTC (platform::DateTimeText); created with the device clock's
    // current time on first read.
    static std::string LastRewardTime();
    static void SetLastRewardTime(const std::string& value);

    // "cat_01" is always unlocked. Every other call that finds a skin saved
    // as bought (1) adds 1 to CharachtersUnlocked (the shop calls it once
    // per skin at creation).
    static bool IsCharacterUnlocked(const std::string& templateName);
    static void UnlockCharacter(const std::string& templateName);

    // Text of a UTC or local (device clock's zone) time in DateTimeFormat.
    static std::string FormatUtc(long long epochSeconds);
    static std::string FormatLocal(long long epochSeconds);

    // Summed frame by frame over hours of play: a float's steps at 8 h are
    // as coarse as half a frame, so the running total is a double (it is
    // still stored as a float, whose rounding does not build up).
    static inline double totalPlayTime = 0.0;
    static inline float fastJumpTimer = 0.0f;
    static inline int totalAchiCount = 27;
    static inline int TotalCharachters = 42;
    static inline int CharachtersUnlocked = 1;

    // Stores the running play time under PLAYER_TOTAL_PLAY_TIME (never
    // lower than what is stored). The play since the last store also goes
    // into PLAYER_PLAY_TIME_BUFFER, so the play-time achievements' count at
    // a run end (total - stored + buffer) still holds every second not yet
    // counted: at a run end this store comes before that count.
    static void StoreTotalPlayTime();

    // Creates the keys the later Parts expect to exist and reads the
    // stored play time back.
    void Start() override;
    // The play time is kept when the app is left, closed, or the scene reloaded.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static bool GetBool(const char* key, bool defaultValue);
    static void SetBool(const char* key, bool value);
    static void CreateIntIfAbsent(const char* key, int value);
    // A stored number of seconds, 0 when it is not a finite number >= 0.
    static float ReadSeconds(const char* key);
    // A saved count (diamonds, games, best score): a negative one is a
    // damaged or hand-edited value and reads as 0, said once per value.
    static int ReadCount(const char* key, int defaultValue);
};

}  // namespace game

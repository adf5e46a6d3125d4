#pragma once
// Plays whole runs with the autoplay bot through the real game: Play on the
// menu, a jump per landing until the run's landing budget is spent, then the
// cat waits on its pole until it collapses; every continue offer is declined,
// the ads question answered no and the rate prompt later.
#include <cstdint>
#include <functional>
#include <string>

#include "game/world/AutoplayBot.h"

namespace game
{

class Harness;
class Ground;

struct AutoplayOptions
{
    int runs = 1;
    int landingsPerRun = 10;
    float skill = 1.0f;
    std::uint64_t seed = 1;
    // The bot plays ordinary runs: the hand-guided first run is marked done
    // in the saved data and the scene reloaded before the first run.
    bool skipTutorial = true;
    // Frames the whole session may play (0: no limit). Once spent the finger
    // stops stepping and the session ends where it stands, summary and all.
    long long maxFrames = 0;
};

struct AutoplaySummary
{
    int runs = 0;
    int landings = 0;
    int perfects = 0;
    int misses = 0;     // falls the bot did not choose
    int collapses = 0;  // runs ended by waiting on a pole until it fell
    int best = 0;
    int diamonds = 0;  // collected in flight
    long long frames = 0;

    // {"runs":…,"landings":…,"perfects":…,"misses":…,"collapses":…,"best":…,"diamonds":…,"frames":…}
    std::string ToJson() const;
};

class AutoplaySession
{
public:
    // Called for each pole the spawner places during play, with the pole it
    // was placed after and the counts it was drawn for.
    using PolePlaced = std::function<void(const Ground& previous, const Ground& placed,
                                          int playedGames, int jumpNumber)>;

    // How the session presses the menu's Play and declines the continue
    // offer; false when the control is not there (it then starts the run
    // or ends it directly).
    using Press = std::function<bool(const std::string& objectName)>;

    AutoplaySession(Harness& harness, const AutoplayOptions& options);
    AutoplaySession(AutoplayBot::Finger finger, Press press, const AutoplayOptions& options);
    // Its finger refers back to it.
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    void SetPolePlaced(PolePlaced observer) { polePlaced = std::move(observer); }
    AutoplaySummary Play();

    // Marks the guided first run done in the saved data and reloads the
    // scene, as the bot does before its runs; false when it was done already.
    // (A replay repeats it where the recording says it happened.)
    static bool MarkTutorialDone();

private:
    void SkipTutorial();
    void AnswerMenuQuestions();
    bool StartRun();
    void PlayRun();
    void EndRun();
    void ReportPlacedPoles(int firstIndex);
    void LimitFinger();
    long long FramesLeft() const;
    bool OutOfFrames() const { return options.maxFrames > 0 && FramesLeft() <= 0; }

    AutoplayBot::Finger finger;
    Press press;
    AutoplayOptions options;
    AutoplayBot bot;
    AutoplaySummary summary;
    PolePlaced polePlaced;
    int startFrame = 0;
};

}  // namespace game

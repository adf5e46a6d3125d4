#pragma once
// Counts what the game did over a session by watching it after each frame:
// runs started, landings and perfect landings, how each run ended (a fall
// after a jump is a miss, a pole giving way under a waiting cat a collapse),
// the best score and the diamonds collected. The autoplay bot's summary and
// a replay's are both this count, so a replay that played the same game
// prints the same line.
#include "engine/core/Engine.h"
#include "game/core/GameState.h"
#include "game/world/AutoplaySession.h"

namespace game
{

class RunTally : public engine::EngineSystem
{
public:
    RunTally() = default;
    ~RunTally() override;
    RunTally(const RunTally&) = delete;
    RunTally& operator=(const RunTally&) = delete;

    // Counts from the next frame on (from zero).
    void Start();
    void Stop();
    bool counting() const { return counting_; }
    // The counts so far; frames since Start.
    AutoplaySummary Summary() const;

    void PostFrame() override;
    int order() const override { return 1000; }

private:
    void BeginRun();
    void EndRun();

    bool counting_ = false;
    AutoplaySummary summary_;
    int startFrame_ = 0;
    GameState last_ = GameState::Initializing;
    bool inRun_ = false;      // between a run's start and its end
    bool live_ = false;       // in the run's Running stretch
    bool launched_ = false;   // the cat flew since its last landing
    bool following_ = false;  // the camera followed the cat at the last frame
    int jumps_ = 0;
    int score_ = 0;
    int diamondsAtStart_ = 0;
};

}  // namespace game

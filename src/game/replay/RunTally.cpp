/*
 * Works out a session's counts by comparing the game's state and the player's counters after each
 * frame with those of the frame before. Start clears the counts and registers with the engine,
 * PostFrame does the counting, and Stop fixes the frame total and unregisters. Summary can be read
 * during the count or after it.
 */
#include "game/replay/RunTally.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/gameplay/Cat.h"

namespace game
{

RunTally::~RunTally()
{
    Stop();
}

void RunTally::Start()
{
    summary_ = AutoplaySummary{};
    startFrame_ = engine::Time::frameCount();
    last_ = GameManager::State();
    inRun_ = false;
    live_ = false;
    launched_ = false;
    counting_ = true;
    engine::Engine::Instance().AddSystem(this);
}

void RunTally::Stop()
{
    // A repeated Stop, such as the destructor's, must not overwrite the frame total fixed by the
    // first.
    if (!counting_)
        return;
    summary_.frames = engine::Time::frameCount() - startFrame_;
    counting_ = false;
    engine::Engine::Instance().RemoveSystem(this);
}

AutoplaySummary RunTally::Summary() const
{
    AutoplaySummary s = summary_;
    if (counting_)
        s.frames = engine::Time::frameCount() - startFrame_;
    return s;
}

void RunTally::BeginRun()
{
    const Player* player = GameManager::Player();
    ++summary_.runs;
    inRun_ = true;
    launched_ = false;
    following_ = false;
    // The player's counters are taken as they stand, so only changes from here on count.
    jumps_ = player ? player->JumpNumber() : 0;
    score_ = player ? player->CurrentScore() : 0;
    diamondsAtStart_ = player ? player->Diamonds() : 0;
}

void RunTally::EndRun()
{
    // A landing clears launched_, so if it is still set the cat flew and did not land.
    if (launched_)
        ++summary_.misses;
    else
        ++summary_.collapses;
    if (const Player* player = GameManager::Player())
    {
        summary_.best = std::max(summary_.best, player->CurrentScore());
        summary_.diamonds = engine::SaturatingAdd(
            summary_.diamonds,
            std::max(0, engine::SaturatingSub(player->Diamonds(), diamondsAtStart_)));
        // Moving the baseline keeps a continued run from counting diamonds twice: starting at 50,
        // an end at 58 adds 8 and a later end at 61 adds 3. A net loss adds nothing.
        diamondsAtStart_ = player->Diamonds();
    }
}

void RunTally::PostFrame()
{
    const GameState state = GameManager::State();
    const Player* player = GameManager::Player();
    const bool running = state == GameState::Running;
    const bool held = state == GameState::Paused || state == GameState::UnPausing;
    // A run begins at Running from the menu (or a finished run); a continue
    // or a pause picks the same run up again.
    if (running && !inRun_)
        BeginRun();
    if (inRun_ && player)
    {
        const int jumps = player->JumpNumber();
        if (jumps > jumps_)
        {
            summary_.landings += jumps - jumps_;
            // A landing that brings more than one point is perfect: with one new jump, a score
            // going from 10 to 12 counts, from 10 to 11 does not.
            if (player->CurrentScore() - score_ > jumps - jumps_)
                ++summary_.perfects;
            launched_ = false;
        }
        jumps_ = jumps;
        score_ = player->CurrentScore();
        // Fire starts the camera's follow; the follow ends after the landing's
        // camera move, so only its start marks a jump.
        const Cat* cat = GameManager::Cat();
        const bool follow = cat && cat->FollowVertically();
        if (follow && !following_ && running)
            launched_ = true;
        following_ = follow;
    }
    // A pause keeps live_ set, so only leaving for another state ends the stretch. The continue
    // offer ends it too, yet leaves inRun_ set, so a resumed run can add a second miss or collapse
    // without counting as a new run.
    if (live_ && !running && !held)
        EndRun();
    live_ = running || (live_ && held);
    if (inRun_ && (state == GameState::Finished || state == GameState::FirstFinished ||
                   state == GameState::Menu))
        inRun_ = false;
    last_ = state;
}

}  // namespace game

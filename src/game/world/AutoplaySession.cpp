#include "game/world/AutoplaySession.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Slingshot.h"
#include "game/replay/RunRecorder.h"
#include "game/replay/RunTally.h"
#include "game/scene/Harness.h"
#include "game/world/Ground.h"
#include "game/world/Spawner.h"

namespace game
{

namespace
{
GameState State()
{
    return GameManager::State();
}
}  // namespace

std::string AutoplaySummary::ToJson() const
{
    // Built by hand without escaping, which is enough because the values are integers.
    return "{\"runs\":" + std::to_string(runs) + ",\"landings\":" + std::to_string(landings) +
           ",\"perfects\":" + std::to_string(perfects) + ",\"misses\":" + std::to_string(misses) +
           ",\"collapses\":" + std::to_string(collapses) + ",\"best\":" + std::to_string(best) +
           ",\"diamonds\":" + std::to_string(diamonds) + ",\"frames\":" + std::to_string(frames) +
           "}";
}

// The tap function keeps a reference to the harness, so the harness must outlive the session.
AutoplaySession::AutoplaySession(Harness& harness, const AutoplayOptions& options_)
    : AutoplaySession(
          AutoplayBot::FingerOf(harness),
          [&harness](const std::string& name) { return harness.Tap(name); }, options_)
{
}

AutoplaySession::AutoplaySession(AutoplayBot::Finger finger_, Press press_,
                                 const AutoplayOptions& options_)
    : finger(std::move(finger_)),
      press(std::move(press_)),
      options(options_),
      bot(options_.skill, options_.seed)
{
    if (options.maxFrames > 0)
        LimitFinger();
}

// The session's own finger counts against the budget; the bot, which steps
// only through it, cannot overrun it either.
void AutoplaySession::LimitFinger()
{
    // The original step is copied out first; the replacement would otherwise call itself. It
    // captures this, which is why the session cannot be copied.
    auto step = finger.step;
    finger.step = [this, step](int frames)
    {
        // A request is cut to what is left: with 50 frames remaining, a step of 60 plays 50, and
        // with none remaining nothing is stepped.
        const long long n = std::min<long long>(frames, FramesLeft());
        if (n > 0)
            step(static_cast<int>(n));
    };
    finger.runUntil = [this](const std::function<bool()>& done, float seconds)
    {
        // Rounded up, so a wait shorter than one frame still gets one. The condition is tested
        // before each step and once more after the last, so one that already holds costs no frame
        // and one met by the final step still counts.
        const int limit = static_cast<int>(std::ceil(seconds / Harness::kFrameTime));
        for (int i = 0; i < limit && FramesLeft() > 0; ++i)
        {
            if (done())
                return true;
            finger.step(1);
        }
        return done();
    };
}

long long AutoplaySession::FramesLeft() const
{
    // With a budget of 600, a start at frame 100 and the clock at 650, 50 frames are left. Without
    // a budget the result is meaningless, so callers test maxFrames first.
    return options.maxFrames - (engine::Time::frameCount() - startFrame);
}

bool AutoplaySession::MarkTutorialDone()
{
    if (engine::PlayerPrefs::GetInt(Slingshot::TutNextKey, 1) == 0 && !SharedData::ShowTutorial())
        return false;
    engine::PlayerPrefs::SetInt(Slingshot::TutNextKey, 0);
    SharedData::SetShowTutorial(false);
    GameManager::is_in_tutorial = false;
    engine::SceneManager::LoadScene("GameScene");
    return true;
}

void AutoplaySession::SkipTutorial()
{
    // Not input: the recording says so, for a replay to do the same here.
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::Action;
    r.count = static_cast<std::uint64_t>(ReplayAction::SkipTutorial);
    RunRecorder::Note(r);
    if (MarkTutorialDone())
        finger.step(3);
}

AutoplaySummary AutoplaySession::Play()
{
    startFrame = engine::Time::frameCount();
    // The summary is what the game did, counted by watching it: the same
    // count a replay of this session makes.
    ReplayRecord start;
    start.kind = ReplayRecord::Kind::TallyStart;
    RunRecorder::Note(start);
    RunTally tally;
    tally.Start();
    if (options.skipTutorial)
        SkipTutorial();
    for (int run = 0; run < options.runs && !OutOfFrames(); ++run)
    {
        if (!StartRun())
            break;
        PlayRun();
        EndRun();
    }
    tally.Stop();
    summary = tally.Summary();
    return summary;
}

void AutoplaySession::AnswerMenuQuestions()
{
    // A fresh installation asks about ads first, and enough play time brings
    // the rate prompt over the menu: the bot says no and later. Either one
    // left up hides the Play button.
    for (const char* answer : {"ConsentDisagreeButton", "RateLaterButton"})
        if (Harness::FindActive(answer) && press(answer))
            finger.step(60);
}

bool AutoplaySession::StartRun()
{
    // The results of these waits are ignored on purpose: the state test below decides whether the
    // run can start.
    finger.runUntil([] { return State() == GameState::Menu; }, 10.0f);
    AnswerMenuQuestions();
    // The menu's Play button is live once its panel has slid in.
    finger.runUntil([] { return Harness::FindActive("PlayButton") != nullptr; }, 2.0f);
    if (State() != GameState::Menu || !GameManager::Instance())
        return false;
    if (!press("PlayButton"))
        GameManager::Instance()->StartGame();
    if (!finger.runUntil([] { return State() == GameState::Running; }, 5.0f))
        return false;
    // Both pairs of the opening three poles are reported here, with jump number 0. After a landing
    // PlayRun passes 2, which reports just the last pair with the player's current jump number.
    ReportPlacedPoles(1);
    return true;
}

void AutoplaySession::ReportPlacedPoles(int firstIndex)
{
    const Spawner* spawner = GameManager::Spawner();
    const Player* player = GameManager::Player();
    if (!polePlaced || !spawner || !player || spawner->Grounds().size() < 3)
        return;
    const auto& g = spawner->Grounds();
    for (int i = firstIndex; i < 3; ++i)
        polePlaced(*g[static_cast<std::size_t>(i - 1)], *g[static_cast<std::size_t>(i)],
                   player->PlayedGames(), firstIndex == 1 ? 0 : player->JumpNumber());
}

void AutoplaySession::PlayRun()
{
    int landed = 0;
    int stuck = 0;
    while (State() == GameState::Running && landed < options.landingsPerRun && stuck < 3 &&
           !OutOfFrames())
    {
        switch (bot.Jump(finger))
        {
            case AutoplayBot::Outcome::Perfect:
            case AutoplayBot::Outcome::Landed:
                ++landed;
                stuck = 0;
                ReportPlacedPoles(2);
                break;
            case AutoplayBot::Outcome::Fell:
                // A run still going after a "fall" means the drag never
                // launched the cat (something covers the course): give up
                // after a few rather than drag for ever.
                if (State() == GameState::Running)
                    ++stuck;
                break;
            case AutoplayBot::Outcome::NotPossible:
                ++stuck;
                break;
        }
    }
    if (State() == GameState::Running)
    {
        // The budget is spent: stand still until the pole gives way.
        finger.runUntil([] { return State() != GameState::Running; }, 20.0f);
    }
}

void AutoplaySession::EndRun()
{
    // Decline the continue offer once it shows; the finish steps take the game back to the menu.
    finger.runUntil([] { return State() != GameState::Running; }, 2.0f);
    if (State() != GameState::Continue)
    {
        finger.runUntil([] { return State() == GameState::Menu; }, 10.0f);
        return;
    }
    finger.runUntil([] { return Harness::FindActive("ContinueDeclineButton") != nullptr; }, 3.0f);
    // The state is tested again after a failed press, so Finished is forced only while the offer
    // is still open.
    if (!press("ContinueDeclineButton") && State() == GameState::Continue)
        GameManager::SetState(GameState::Finished);
    finger.runUntil([] { return State() == GameState::Menu; }, 10.0f);
}

}  // namespace game

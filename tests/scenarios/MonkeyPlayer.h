#pragma once
// A seeded monkey on the real game scene, from a fresh installation: random
// taps on the named buttons on screen and on random points, drags, the
// bot's jumps and misses, the back key, focus changes and waits. Every step
// is a play-script line run through the script runner, so what it did can be
// saved and replayed with --script. After every step the rules must hold;
// every few dozen steps, and at the end, it must still find its way to the
// menu and into a new run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MonkeyRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/scene/Harness.h"
#include "game/scene/ScriptRunner.h"
#include "game/tutorial/TutorialShaderScript.h"
#include "game/world/AutoplayBot.h"
#include "game/world/AutoplayCommands.h"

namespace monkey
{

// How one session meets the game: the outside services' modes, the screen,
// the language, and which launch on the same saved data it is.
struct Session
{
    std::uint64_t seed = 1;
    std::string dataDir;
    platform::AdFillMode ads = platform::AdFillMode::Fill;
    platform::GamesServiceMode games = platform::GamesServiceMode::Online;
    // 1: a fresh installation; 2 and on: the game started again on what the
    // launches before it saved.
    int launch = 1;
    // The device clock's offset from the real time (negative: set back).
    double clockOffsetSeconds = 0.0;
    std::string language = "en";
    int screenWidth = 720;
    int screenHeight = 1280;
    bool drawEveryFrame = false;
};

class Player
{
public:
    static constexpr int StepsBetweenRecoveries = 40;
    static constexpr double RecoverySeconds = 45.0;

    explicit Player(const Session& session)
        : session_(session),
          harness_(Options(session)),
          runner_(harness_),
          // A later launch plays on from the saved data with steps of its own.
          rng_(session.seed * 7919 + 17 + 1000003ull * static_cast<unsigned>(session.launch - 1)),
          planner_(1.0f, session.seed)
    {
        game::AddAutoplayCommands(runner_, harness_,
                                  std::make_shared<game::AutoplayBot>(1.0f, session.seed));
    }

    bool ok() const { return harness_.ok(); }
    const std::string& failure() const { return failure_; }
    int steps() const { return steps_; }
    int runsStarted() const { return runsStarted_; }
    game::Harness& harness() { return harness_; }

    // Plays `seconds` of game clock; false on the first broken rule or a
    // recovery that cannot reach a new run.
    bool Play(double seconds)
    {
        Do("wait 1");
        while (failure_.empty() && Now() < seconds)
        {
            RandomStep();
            if (failure_.empty() && steps_ % StepsBetweenRecoveries == 0)
                Recover();
        }
        if (failure_.empty())
            Recover();
        return failure_.empty();
    }

    // The play script of everything done, with how to replay it.
    std::string Script() const
    {
        const Session& s = session_;
        std::ostringstream out;
        out << "# Monkey seed " << s.seed << ", launch " << s.launch << ", ads "
            << platform::AdFillModeName(s.ads) << ", games service "
            << platform::GamesServiceModeName(s.games) << ", " << s.screenWidth << " x "
            << s.screenHeight << (s.drawEveryFrame ? ", every frame drawn" : "") << "\n"
            << "# Replay: tailhop --headless --seed " << s.seed << " --lang " << s.language
            << " --ads " << platform::AdFillModeName(s.ads) << " --games-service "
            << platform::GamesServiceModeName(s.games) << " --clock-offset " << s.clockOffsetSeconds
            << " --data-dir "
            << (s.launch == 1 ? "NEW_EMPTY_DIR" : "THE_DIR_OF_THE_EARLIER_LAUNCHES")
            << " --script THIS_FILE\n";
        if (s.launch > 1)
            out << "# after the scripts of launches 1 to " << s.launch - 1
                << " of this seed, each on that same dir\n";
        if (s.screenWidth != 720 || s.screenHeight != 1280)
            out << "# (the command line's headless screen is 720 x 1280: replay another size "
                   "through the monkey test, TAILHOP_MONKEY_SCREEN)\n";
        if (!failure_.empty())
            out << "# Found after the last line: " << failure_ << "\n";
        for (const std::string& line : lines_) out << line << "\n";
        out << "dump monkey-end.json\n";
        return out.str();
    }

    bool Save(const std::filesystem::path& file) const
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file);
        out << Script();
        return static_cast<bool>(out);
    }

private:
    static game::HarnessOptions Options(const Session& s)
    {
        game::HarnessOptions o;
        o.seed = s.seed;
        o.dataDir = s.dataDir;
        o.ads = s.ads;
        o.gamesService = s.games;
        o.language = s.language;
        o.screenWidth = s.screenWidth;
        o.screenHeight = s.screenHeight;
        o.drawEveryFrame = s.drawEveryFrame;
        o.clockOffsetSeconds = s.clockOffsetSeconds;
        return o;
    }
    static double Now() { return engine::Time::unscaledTimeAsDouble(); }

    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng_); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::string Point()
    {
        // Anywhere on the screen, in the 720-wide frame taps are given in.
        const int height = 720 * session_.screenHeight / session_.screenWidth;
        return std::to_string(Between(0, 719)) + " " + std::to_string(Between(0, height - 1));
    }

    // Runs one line and checks the rules. A line that cannot run here (a
    // button gone, a jump not possible) is kept as the frames it took, so the
    // saved script replays the same game.
    void Do(const std::string& line)
    {
        const int before = engine::Time::frameCount();
        if (runner_.RunText(line) == 0)
            lines_.push_back(line);
        else if (const int frames = engine::Time::frameCount() - before; frames > 0)
            lines_.push_back("frames " + std::to_string(frames) + "  # was: " + line);
        ++steps_;
        const std::string why = rules_.Check();
        if (!why.empty() && failure_.empty())
            failure_ = "after \"" + line + "\": " + why;
    }

    void RandomStep()
    {
        if (!focused_)
        {
            if (Roll(3) == 0)
                Focus(true);
            else
                Wait();
            return;
        }
        const int roll = Roll(100);
        if (roll < 32)
            TapSomeButton();
        else if (roll < 40)
        {
            Do("down " + Point());
            Do("up");
        }
        else if (roll < 47)
            Do("drag " + Point() + " " + Point() + " " + std::to_string(Between(3, 40)));
        else if (roll < 52)
            Do(game::AutoplayBot::ReadyToJump() ? (Roll(4) == 0 ? "miss" : "jump") : "frames 5");
        else if (roll < 58)
            Launch();
        else if (roll < 68)
            Do("key escape");
        else if (roll < 73)
            Focus(false);
        else
            Wait();
    }

    // The bot's aim as plain finger lines: what comes next meets the flight,
    // the landing and the camera's move after it.
    void Launch()
    {
        game::AutoplayDrag drag;
        if (!game::AutoplayBot::ReadyToJump() || !planner_.PlanJump(drag))
            return Wait();
        Do("down " + At(drag.start));
        const int moves = game::AutoplayBot::MoveFrames;
        for (int i = 1; i <= moves; ++i)
            Do("move " +
               At(engine::Vector2::Lerp(drag.start, drag.end, static_cast<float>(i) / moves)));
        Do("frames " + std::to_string(game::AutoplayBot::HoldFrames));
        Do("up");
    }

    static std::string At(engine::Vector2 p)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.9g %.9g", p.x, p.y);
        return text;
    }

    void TapSomeButton()
    {
        std::vector<engine::Button*> buttons;
        engine::FindObjectsOfType<engine::Button>(buttons);
        if (buttons.empty())
            return Wait();
        Do("tap " + buttons[static_cast<std::size_t>(Roll(static_cast<int>(buttons.size())))]
                        ->gameObject()
                        .name());
    }

    void Wait()
    {
        if (Roll(3) == 0)
            Do("wait " + std::to_string(Between(2, 30) / 10.0f).substr(0, 3));
        else
            Do("frames " + std::to_string(Between(1, 40)));
    }

    void Focus(bool on)
    {
        focused_ = on;
        Do(on ? "focus on" : "focus off");
    }

    static bool Tappable(const char* name)
    {
        using game::Harness;
        return Harness::FindActive(name) && !Harness::FindActive("RaycastBlocker") &&
               !Harness::FindActive("PreloadingPanel");
    }

    // While the tutorial's spotlight points at a menu button, the other
    // buttons do nothing: the way on is the button in the light.
    static const char* SpotlightTarget()
    {
        using T = game::TutorialShaderScript;
        const T* spotlight = T::tutorialShaderScriptStatic.Get();
        if (!game::GameManager::is_in_tutorial || !spotlight)
            return nullptr;
        if (spotlight->state == T::TUTORIAL_STATE::REWARD && Tappable("RewardButton"))
            return "RewardButton";
        if (spotlight->state == T::TUTORIAL_STATE::STORE && Tappable("SkinsButton"))
            return "SkinsButton";
        return nullptr;
    }

    // Whatever the screen, the way a player would take to a new run.
    void Recover()
    {
        const double deadline = Now() + RecoverySeconds;
        const int runs = runsStarted_;
        while (failure_.empty() && runsStarted_ == runs)
        {
            if (Now() > deadline)
            {
                failure_ = "no way back to the menu and into a new run in " +
                           std::to_string(static_cast<int>(RecoverySeconds)) + " s" +
                           rules_.Describe();
                return;
            }
            RecoveryStep();
        }
    }

    void RecoveryStep()
    {
        using S = game::GameState;
        const S state = game::GameManager::State();
        const char* next = nullptr;
        if (!focused_)
            return Focus(true);
        if (state == S::Menu)
            next = Tappable("GamesScreenBackButton") ? "GamesScreenBackButton"
                   : Tappable("ConsentAgreeButton")  ? "ConsentAgreeButton"
                   : Tappable("ShareCloseButton")    ? "ShareCloseButton"
                   : Tappable("RateLaterButton")     ? "RateLaterButton"
                   : SpotlightTarget()               ? SpotlightTarget()
                   : Tappable("PlayButton")          ? "PlayButton"
                   : Tappable("back_button")         ? "back_button"
                                                     : nullptr;
        else if (state == S::Running)
            next = Tappable("PauseButton") ? "PauseButton" : nullptr;
        else if (state == S::Paused)
            next = Tappable("ConfirmYesButton") ? "ConfirmYesButton"
                   : Tappable("QuitButton")     ? "QuitButton"
                                                : nullptr;
        else if (state == S::Continue)
            next = Tappable("ContinueDeclineButton") ? "ContinueDeclineButton"
                   : Tappable("back_button")         ? "back_button"
                                                     : nullptr;
        if (!next)
            return Do("frames 10");
        const bool play = std::string(next) == "PlayButton";
        Do(std::string("tap ") + next);
        if (play)
            AwaitRun();
    }

    // Play was tapped: the run must go live.
    void AwaitRun()
    {
        for (int i = 0; i < 20 && failure_.empty(); ++i)
        {
            if (game::GameManager::State() == game::GameState::Running)
            {
                ++runsStarted_;
                return;
            }
            Do("frames 10");
        }
    }

    Session session_;
    game::Harness harness_;
    game::ScriptRunner runner_;
    std::mt19937_64 rng_;
    game::AutoplayBot planner_;
    Rules rules_;
    std::vector<std::string> lines_;
    std::string failure_;
    bool focused_ = true;
    int steps_ = 0;
    int runsStarted_ = 0;
};

}  // namespace monkey

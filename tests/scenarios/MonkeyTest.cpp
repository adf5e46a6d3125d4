// The monkey test: seeded random play of the real game scene (see
// MonkeyPlayer.h), with a count at the end that no achievement report of a
// run was lost on the way to the games service. The test command plays a few seeds of a few minutes
// of game clock; TAILHOP_MONKEY_SEEDS, TAILHOP_MONKEY_FIRST_SEED and TAILHOP_MONKEY_MINUTES play
// more. A failing seed is saved as a play script under TAILHOP_MONKEY_OUT (default: monkey-failures
// in the working directory) that replays it with --script.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MonkeyPlayer.h"
#include "ScreensRealScene.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/RunRecorder.h"
#include "game/services/GamesServiceIds.h"
#include "game/services/GamesServiceSetup.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "platform/games/GamesServiceMode.h"
#include "platform/games/LocalGamesService.h"

namespace
{
// Lets a seeded random player loose on the game and turns a failed game into a script that can be
// replayed. Environment variables settle the seeds, the length and the output directory; each seed
// becomes one test parameter, which also picks the ad mode and names the data directory. A second
// test plays a short game, saves its script, runs the game binary on it as a child process and
// compares the two end states.
int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    // Only an unset or empty variable takes the fallback; text with no leading number reads as 0.
    return v && *v ? std::atoi(v) : fallback;
}

double EnvDouble(const char* name, double fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

std::filesystem::path OutDir()
{
    const char* v = std::getenv("TAILHOP_MONKEY_OUT");
    return v && *v ? std::filesystem::path(v) : std::filesystem::path("monkey-failures");
}

// Each seed meets the ads another way: loaded videos, none, or now and then.
platform::AdFillMode AdsFor(int seed)
{
    const platform::AdFillMode modes[3] = {platform::AdFillMode::Fill, platform::AdFillMode::NoFill,
                                           platform::AdFillMode::Flaky};
    // Seed 1 gets NoFill, 2 Flaky and 3 Fill, so the default seeds 1 to 6 meet each mode twice.
    return modes[seed % 3];
}

// Each seed meets the games service another way too, unless
// TAILHOP_MONKEY_GAMES_SERVICE names one mode for all.
platform::GamesServiceMode GamesServiceFor(int seed)
{
    platform::GamesServiceMode mode = platform::GamesServiceMode::Online;
    if (const char* v = std::getenv("TAILHOP_MONKEY_GAMES_SERVICE");
        v && *v && platform::ParseGamesServiceMode(v, mode))
        return mode;
    const platform::GamesServiceMode modes[3] = {platform::GamesServiceMode::Flaky,
                                                 platform::GamesServiceMode::Online,
                                                 platform::GamesServiceMode::Offline};
    return modes[(seed / 3) % 3];
}

// Every run the achievements were told of ("game_end" in the analytics) is
// either with the service or in the queue, once: "" when so, else what is not.
std::string ReportsLost(game::Harness& harness, const std::filesystem::path& dir)
{
    platform::LocalGamesService* service = game::LocalGamesServiceInstance();
    game::PurrflyAchievementsScript* achievements = game::PurrflyAchievementsScript::Instance();
    if (!service || !achievements)
        return "no games service or achievements";
    // Answers still on their way: the service has what they answer for.
    harness.RunUntil([service] { return service->pendingAnswers() == 0; }, 5.0f);
    int runs = 0;
    std::ifstream analytics(dir / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);)
        runs += line.find("\"game_end\"") != std::string::npos ? 1 : 0;
    const char* id = game::GamesServiceIds::achievement_cannot_stop;
    int queued = 0;
    for (const auto& e : achievements->achievementsToGrant)
        if (e.id == id)
            queued += static_cast<int>(e.progress);
    const int taken = service->Progress(id).steps;
    std::cout << "[ measured ] reports: " << runs << " runs, service " << taken << " + queue "
              << queued << "\n";
    if (runs >= 100 || taken + queued == runs)
        return "";
    return std::to_string(runs) + " runs reported, the service holds " + std::to_string(taken) +
           " and the queue " + std::to_string(queued);
}

// A copy of the harness's recording up to its last frame, beside `script`
// (the same name, .thr); empty when the run was not recorded.
std::filesystem::path SaveRecording(game::Harness& harness, const std::filesystem::path& script)
{
    game::RunRecorder* recorder = harness.recorder();
    if (!recorder || !recorder->recording())
        return {};
    recorder->Flush();
    std::filesystem::path copy = script;
    copy.replace_extension(game::ReplayFile::kExtension);
    std::error_code ec;
    std::filesystem::copy_file(recorder->path(), copy,
                               std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? std::filesystem::path() : copy;
}

class Monkey : public ::testing::TestWithParam<int>
{
};

// The session of `seed`'s launch `launch`, as the environment asks:
// TAILHOP_MONKEY_SCREEN (WxH pixels), TAILHOP_MONKEY_LANG, TAILHOP_MONKEY_DRAW=1
// (every frame drawn, slower), TAILHOP_MONKEY_CLOCK_STEP (seconds the device
// clock moves between launches; negative sets it back).
monkey::Session SessionFor(int seed, int launch, const std::filesystem::path& dir)
{
    monkey::Session s;
    s.seed = static_cast<std::uint64_t>(seed);
    s.dataDir = dir.string();
    s.ads = AdsFor(seed);
    s.games = GamesServiceFor(seed);
    s.launch = launch;
    s.clockOffsetSeconds = EnvDouble("TAILHOP_MONKEY_CLOCK_STEP", 0.0) * (launch - 1);
    if (const char* v = std::getenv("TAILHOP_MONKEY_SCREEN");
        v && std::sscanf(v, "%dx%d", &s.screenWidth, &s.screenHeight) != 2)
        ADD_FAILURE() << "TAILHOP_MONKEY_SCREEN is WIDTHxHEIGHT, not " << v;
    if (const char* v = std::getenv("TAILHOP_MONKEY_LANG"); v && *v)
        s.language = v;
    if (const char* v = std::getenv("TAILHOP_MONKEY_DRAW"))
        s.drawEveryFrame = std::string(v) == "1";
    return s;
}

// Each launch (TAILHOP_MONKEY_LAUNCHES, default 1) starts the game again on
// what the launches before it saved, wherever the last one stopped.
TEST_P(Monkey, EveryStepLeavesAWayToTheMenuAndANewRun)
{
    const int seed = GetParam();
    const double minutes = EnvDouble("TAILHOP_MONKEY_MINUTES", 3.0);
    const int launches = EnvInt("TAILHOP_MONKEY_LAUNCHES", 1);
    const auto dir = screens_real::FreshDir("monkey-" + std::to_string(seed));
    std::vector<std::string> scripts;  // of the launches so far: a replay needs them all
    for (int launch = 1; launch <= launches && !HasFailure(); ++launch)
    {
        const auto started = std::chrono::steady_clock::now();
        const monkey::Session session = SessionFor(seed, launch, dir);
        monkey::Player player(session);
        ASSERT_TRUE(player.ok());
        const bool passed = player.Play(minutes * 60.0);
        const std::string lost = ReportsLost(player.harness(), dir);
        EXPECT_EQ(lost, "") << "seed " << seed << ", launch " << launch << ", games service "
                            << platform::GamesServiceModeName(session.games);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "[ measured ] monkey seed " << seed << ", launch " << launch << ": " << minutes
                  << " min of game clock, " << player.steps() << " steps, " << player.runsStarted()
                  << " recoveries into a new run, " << wall << " s wall\n";
        scripts.push_back(player.Script());
        if (!passed)
        {
            std::filesystem::path file;
            for (int i = 1; i <= launch; ++i)
            {
                const std::string name = "monkey-seed-" + std::to_string(seed) +
                                         (launches > 1 ? "-launch-" + std::to_string(i) : "");
                file = OutDir() / (name + ".txt");
                std::filesystem::create_directories(file.parent_path());
                std::ofstream(file) << scripts[static_cast<std::size_t>(i - 1)];
            }
            // The recording of this launch, beside its script: it plays on
            // its own, from the saved data this launch began with.
            const std::filesystem::path recording = SaveRecording(player.harness(), file);
            ADD_FAILURE() << player.failure() << "\nreplay: " << std::filesystem::absolute(file)
                          << "\nwatch: tailhop --replay " << std::filesystem::absolute(recording);
        }
    }
    std::filesystem::remove_all(dir);
}

std::vector<int> Seeds()
{
    const int first = EnvInt("TAILHOP_MONKEY_FIRST_SEED", 1);
    const int count = EnvInt("TAILHOP_MONKEY_SEEDS", 6);
    std::vector<int> seeds;
    // First 1 and count 6 give 1 to 6; a count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i) seeds.push_back(first + i);
    return seeds;
}

// The seeds are read while the tests are being registered, so the variables must be set before the
// program starts.
INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::ValuesIn(Seeds()));

// What the monkey saves replays the same game through the command line:
// its play script from a fresh folder, and its recording.
TEST(MonkeyScript, ReplaysTheSameGameWithTheScriptFlagAndItsRecording)
{
    const int seed = 11;
    const auto dir = screens_real::FreshDir("monkey-replay-in");
    const auto replayDir = screens_real::FreshDir("monkey-replay-out");
    const auto script = replayDir / "script.txt";
    nlohmann::json played;
    {
        monkey::Session session;  // what the replay's command line below gives
        session.seed = seed;
        session.dataDir = dir.string();
        session.ads = AdsFor(seed);
        monkey::Player player(session);
        ASSERT_TRUE(player.ok());
        ASSERT_TRUE(player.Play(25.0)) << player.failure();
        ASSERT_TRUE(player.Save(script));
        ASSERT_EQ(SaveRecording(player.harness(), script), replayDir / "script.thr");
        played = game::DumpScreens();
        played["frame"] = engine::Time::frameCount();
        played["state"] = game::GameStateName(game::GameManager::State());
        played["diamonds"] = game::SharedData::Diamonds();
    }
    const std::string command =
        std::string(TAILHOP_BINARY) + " --headless --seed " + std::to_string(seed) + " --ads " +
        platform::AdFillModeName(AdsFor(seed)) + " --data-dir " + (replayDir / "data").string() +
        " --script " + script.string() + " > /dev/null 2>&1";
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(replayDir);
    const int status = std::system(command.c_str());
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(replayDir / "monkey-end.json");
    ASSERT_TRUE(in);
    const nlohmann::json replayed = nlohmann::json::parse(in);
    EXPECT_EQ(replayed["state"], played["state"]);
    EXPECT_EQ(replayed["activePanel"], played["activePanel"]);
    EXPECT_EQ(replayed["historyDepth"], played["historyDepth"]);
    EXPECT_EQ(replayed["savedDiamonds"], played["diamonds"]);
    EXPECT_EQ(replayed["frame"], played["frame"]);

    const std::string watch = std::string(TAILHOP_BINARY) + " --headless --replay " +
                              (replayDir / "script.thr").string() + " --data-dir " +
                              (replayDir / "watched").string() + " --dump-state " +
                              (replayDir / "watched.json").string() + " > /dev/null 2>&1";
    const int watched = std::system(watch.c_str());
    ASSERT_TRUE(WIFEXITED(watched));
    ASSERT_EQ(WEXITSTATUS(watched), 0);
    std::ifstream seen(replayDir / "watched.json");
    ASSERT_TRUE(seen);
    const nlohmann::json end = nlohmann::json::parse(seen);
    EXPECT_EQ(end["state"], played["state"]);
    EXPECT_EQ(end["activePanel"], played["activePanel"]);
    EXPECT_EQ(end["historyDepth"], played["historyDepth"]);
    EXPECT_EQ(end["savedDiamonds"], played["diamonds"]);
    EXPECT_EQ(end["frame"], played["frame"]);
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(replayDir);
}

}  // namespace

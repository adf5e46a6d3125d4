// The whole game, headless (SDL's software renderer, no audio device, fixed
// 1/60 s frames), built by the real scene builders.
//
// Before the benchmarks run, main() measures the start-up of this process:
// from Application::Init to the first frame drawn with the game scene
// active (the start-up scene loads the game scene in slices, one a frame),
// each slice's own time, and the time since the process started (read from
// /proc, 10 ms resolution). Run with --startup-only to stop there.
//
// Benchmarks (one iteration = one frame):
//   GameMenuFrame/W      the menu, display W pixels wide (720 = reference).
//   GameAutoplay/W       the autoplay bot playing runs; counters: fps, the
//                        slowest frame, allocations per frame.
//   GameSoak             5 minutes of game time of autoplay at 720 x 1280,
//                        then the peak resident set size (getrusage); the
//                        frames per second of each minute (fps_minN): a
//                        later minute slower than the first means something
//                        grows with play.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/support/AllocationCounter.h"
#include "BenchDataDir.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "game/audio/AudioPrefabs.h"
#include "game/camera/CameraPrefabs.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Slingshot.h"
#include "game/scene/GameServices.h"
#include "game/scene/Harness.h"
#include "game/scene/SceneBuilders.h"
#include "game/scene/SceneRefs.h"
#include "game/ui/UiPrefabs.h"
#include "game/world/AutoplayBot.h"
#include "game/world/AutoplaySession.h"
#include "game/world/WorldPrefabs.h"

namespace
{
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Seconds since this process started, from /proc/self/stat and /proc/uptime.
double SecondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    // Fields after the command: state is field 3, starttime field 22.
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && rest >> field; ++i)
    {
    }
    unsigned long long startTicks = 0;
    rest >> startTicks;
    double uptime = 0.0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PeakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// ---- start-up -------------------------------------------------------------

struct SliceTime
{
    std::string scene;
    int index;
    const char* builder;
    double ms;
};

// The builders this program knows by name; a new one shows as "?".
const char* BuilderName(game::SceneBuilder b)
{
    using Plain = void (*)(game::SceneRefs&);
    const std::pair<Plain, const char*> known[] = {{game::BuildAudio, "BuildAudio"},
                                                   {game::BuildWorld, "BuildWorld"},
                                                   {game::BuildCamera, "BuildCamera"},
                                                   {game::BuildUi, "BuildUi"},
                                                   {game::BuildStartupScene, "BuildStartupScene"}};
    const Plain* plain = b.target<Plain>();
    for (const auto& k : known)
        if (plain && *plain == k.first)
            return k.second;
    return "?";
}
std::vector<SliceTime>& SliceTimes()
{
    static std::vector<SliceTime> times;
    return times;
}

// The real builders, each slice timed.
void TimedRecipe(const char* scene, std::vector<game::SceneBuilder> builders,
                 std::vector<engine::SceneSlice>& slices)
{
    auto refs = std::make_shared<game::SceneRefs>();
    for (std::size_t i = 0; i < builders.size(); ++i)
    {
        game::SceneBuilder builder = builders[i];
        slices.push_back(
            [refs, builder, scene, i]
            {
                const auto t0 = Clock::now();
                builder(*refs);
                SliceTimes().push_back(
                    {scene, static_cast<int>(i), BuilderName(builder), Ms(Clock::now() - t0)});
            });
    }
}
void StartupRecipe(std::vector<engine::SceneSlice>& s)
{
    TimedRecipe("Startup", game::StartupSceneBuilders(), s);
}
void GameRecipe(std::vector<engine::SceneSlice>& s)
{
    TimedRecipe("GameScene", game::GameSceneBuilders(), s);
}

bool InitApp(const std::string& dataDir, int width, int height)
{
    engine::Log::SetEcho(false);
    engine::Engine::Instance().Reset();
    engine::Input::Reset();
    engine::AppConfig config;
    config.headless = true;
    config.seed = 1;
    config.seedGiven = true;
    config.dataDir = dataDir;
    config.language = "en";
    config.headlessWidth = width;
    config.headlessHeight = height;
    if (engine::Application::Instance().Init(config) != 0)
        return false;
    game::InstallServices(engine::Application::Instance().dataDir(), platform::AdFillMode::Fill);
    return true;
}

void ShutdownApp()
{
    engine::Application::Instance().Shutdown();
    game::UninstallServices();
}

void MeasureStartup()
{
    const double sinceStartAtMain = SecondsSinceProcessStart();
    const bench::BenchDataDir dir("startup");
    const auto t0 = Clock::now();
    if (dir.path().empty() || !InitApp(dir.path(), 720, 1280))
    {
        std::printf("start-up: the app did not initialise\n");
        return;
    }
    const double initMs = Ms(Clock::now() - t0);
    engine::SceneManager::ClearBuild();
    engine::SceneManager::AddToBuild("Startup", StartupRecipe);
    engine::SceneManager::AddToBuild("GameScene", GameRecipe);
    engine::SceneManager::AddToBuild("Menu", GameRecipe);
    engine::SceneManager::LoadScene(0);
    int frames = 0;
    double slowestFrameMs = 0.0;
    while (frames < 600 && engine::SceneManager::GetActiveScene().name() != "GameScene")
    {
        const auto f0 = Clock::now();
        engine::Application::Instance().Frame();
        slowestFrameMs = std::max(slowestFrameMs, Ms(Clock::now() - f0));
        ++frames;
    }
    engine::Application::Instance().Frame();  // the first frame of the menu
    ++frames;
    const double totalMs = Ms(Clock::now() - t0);
    const double sinceStart = SecondsSinceProcessStart();
    std::printf("start-up: process start to main %.0f ms (10 ms resolution)\n",
                sinceStartAtMain * 1000.0);
    std::printf("start-up: Application::Init %.1f ms\n", initMs);
    std::printf(
        "start-up: Init to the first menu frame %.1f ms over %d frames (slowest frame %.1f ms)\n",
        totalMs, frames, slowestFrameMs);
    std::printf("start-up: process start to the first menu frame %.0f ms\n", sinceStart * 1000.0);
    const SliceTime* slowest = nullptr;
    for (const SliceTime& s : SliceTimes())
    {
        std::printf("start-up: slice %s[%d] %s %.1f ms\n", s.scene.c_str(), s.index, s.builder,
                    s.ms);
        if (!slowest || s.ms > slowest->ms)
            slowest = &s;
    }
    if (slowest)
        std::printf("start-up: slowest slice %s[%d] %s %.1f ms\n", slowest->scene.c_str(),
                    slowest->index, slowest->builder, slowest->ms);
    ShutdownApp();
}

// ---- running game ---------------------------------------------------------

// The harness's game scene on a fresh installation past the consent
// question and the guided first run, at `width` x (16/9 width).
class Game
{
public:
    explicit Game(int width, const std::string& name) : dir_(name)
    {
        game::HarnessOptions options;
        options.dataDir = dir_.path();
        harness_ = std::make_unique<game::Harness>(options);
        if (!harness_->ok())
            return;
        engine::PlayerPrefs::SetInt(game::SharedData::ASKED_FOR_AD_CONSENT, 1);
        engine::Application::Instance().display()->Resize(width, width * 16 / 9);
        engine::SceneManager::LoadScene("GameScene");
        harness_->Step(120);
    }
    game::Harness& harness() { return *harness_; }
    bool ok() const { return harness_->ok(); }

private:
    // Declared first: the folder goes only once the game that writes in it has.
    bench::BenchDataDir dir_;
    std::unique_ptr<game::Harness> harness_;
};

void BM_GameMenuFrame(benchmark::State& state)
{
    Game game(static_cast<int>(state.range(0)), "menu");
    if (!game.ok())
    {
        state.SkipWithError("the harness did not start");
        return;
    }
    const long allocationsBefore = testsupport::allocations;
    for (auto _ : state) game.harness().Step(1);
    state.counters["allocs/frame"] =
        static_cast<double>((testsupport::allocations - allocationsBefore)) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameMenuFrame)->Arg(720)->Arg(270)->Unit(benchmark::kMillisecond);

// Frames of autoplay, timed one by one; the session's finger stops stepping
// once `frameBudget` frames have run, which ends the session.
struct AutoplayStats
{
    long long frames = 0;
    double totalMs = 0.0;
    double slowestMs = 0.0;
    std::vector<double> minuteMs;  // wall ms of each minute of game time (3600 frames)
    std::uint64_t allocations = 0;
    game::AutoplaySummary summary;
};

AutoplayStats Autoplay(game::Harness& harness, long long frameBudget)
{
    AutoplayStats stats;
    auto step = [&harness, &stats, frameBudget](int n)
    {
        for (int i = 0; i < n && stats.frames < frameBudget; ++i)
        {
            const auto t0 = Clock::now();
            harness.Step(1);
            const double ms = Ms(Clock::now() - t0);
            stats.totalMs += ms;
            stats.slowestMs = std::max(stats.slowestMs, ms);
            if (stats.frames % 3600 == 0)
                stats.minuteMs.push_back(0.0);
            stats.minuteMs.back() += ms;
            ++stats.frames;
        }
    };
    game::AutoplayBot::Finger finger = game::AutoplayBot::FingerOf(harness);
    finger.step = step;
    finger.runUntil = [&](const std::function<bool()>& done, float seconds)
    {
        for (int i = 0;
             i < static_cast<int>(seconds * 60.0f) && !done() && stats.frames < frameBudget; ++i)
            step(1);
        return done();
    };
    game::AutoplayOptions options;
    options.runs = 1000000;
    options.landingsPerRun = 12;
    // The session ends when the budget is spent, wherever the run stands.
    options.maxFrames = frameBudget;
    game::AutoplaySession session(
        finger, [&harness](const std::string& name) { return harness.Tap(name); }, options);
    const long allocationsBefore = testsupport::allocations;
    stats.summary = session.Play();
    stats.allocations = (testsupport::allocations - allocationsBefore);
    return stats;
}

void ReportAutoplay(benchmark::State& state, const AutoplayStats& stats)
{
    if (stats.frames == 0 || stats.summary.landings == 0)
    {
        state.SkipWithError("the bot landed nothing (is the cat in the game scene?)");
        return;
    }
    state.SetIterationTime(stats.totalMs / 1000.0);
    state.counters["frames"] = static_cast<double>(stats.frames);
    state.counters["fps"] = static_cast<double>(stats.frames) * 1000.0 / stats.totalMs;
    state.counters["slowest_ms"] = stats.slowestMs;
    state.counters["allocs/frame"] =
        static_cast<double>(stats.allocations) / static_cast<double>(stats.frames);
    state.counters["landings"] = stats.summary.landings;
    state.counters["runs"] = stats.summary.runs;
}

void BM_GameAutoplay(benchmark::State& state)
{
    Game game(static_cast<int>(state.range(0)), "autoplay");
    for (auto _ : state)
        ReportAutoplay(state, Autoplay(game.harness(), 3600));  // one minute of game time
}
BENCHMARK(BM_GameAutoplay)
    ->Arg(720)
    ->Arg(270)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_GameSoak(benchmark::State& state)
{
    Game game(720, "soak");
    const long startRss = PeakRssKb();
    for (auto _ : state)
    {
        const AutoplayStats stats = Autoplay(game.harness(), 5 * 60 * 60);
        ReportAutoplay(state, stats);
        // A frame dearer in the last minute than in the first: something grows.
        for (std::size_t m = 0; m < stats.minuteMs.size(); ++m)
            state.counters["fps_min" + std::to_string(m + 1)] = 3600.0 * 1000.0 / stats.minuteMs[m];
    }
    state.counters["rss_menu_MiB"] = static_cast<double>(startRss) / 1024.0;
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakRssKb()) / 1024.0;
}
BENCHMARK(BM_GameSoak)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    MeasureStartup();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--startup-only") == 0)
            return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

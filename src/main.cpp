// tailhop: the game's executable. Parses the flags, then plays in a window,
// runs headless, or runs one of the tools.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/CacheDirectory.h"
#include "game/GameCommandLine.h"
#include "game/audio/ExportSounds.h"
#include "game/audio/SoundBankCache.h"
#include "game/replay/BestRunWatch.h"
#include "game/replay/RecordingStart.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/RunRecorder.h"
#include "game/replay/WallClockSync.h"
#include "game/scene/ContactSheet.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameServices.h"
#include "game/scene/Harness.h"
#include "game/scene/ScriptRunner.h"
#include "game/scene/StateFileWriter.h"
#include "game/services/LanguageChoice.h"
#include "game/ui/MenuReadySignal.h"
#include "game/world/AutoplayBot.h"
#include "game/world/AutoplayCommands.h"
#include "game/world/AutoplaySession.h"
#include "platform/clock/DeviceClock.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace
{
int PlayGame(const engine::AppConfig& config, platform::AdFillMode ads,
             platform::GamesServiceMode games, double clockOffset, const std::string& stateFile)
{
    engine::Application& app = engine::Application::Instance();
    if (int code = app.Init(config); code != 0)
        return code;
    // The clock follows the frames (and the wall clock past a drift), so the
    // run's recording replays its dates. Both on the heap: in a browser
    // Run() never returns and this function's stack is reused.
    auto clock = std::make_unique<game::WallClockSync>();
    platform::DeviceClock::SetOffsetSeconds(clockOffset);
    game::SoundBankCache::SetDirectory(engine::CacheDirectory::Resolve());
    game::InstallServices(app.dataDir(), ads, games, app.seed());
    game::UseDesktopHost();
    game::RegisterScenes();
    auto recorder = std::make_unique<game::RunRecorder>();
    game::RecordingStart start;
    start.startupScene = true;
    start.ads = ads;
    start.games = games;
    start.clockStart = clock->start();
    start.clockOffsetSeconds = clockOffset;
    game::StartRecording(*recorder, start);
    game::LiveGame live;
    live.dataDir = app.dataDir();
    live.ads = ads;
    live.games = games;
    live.desktopHost = true;
    live.loadBudget = app.headless() ? 0.0 : engine::Application::kWindowLoadBudget;
    game::BestRunWatch::Install(live);
    engine::SceneManager::LoadScene(0);
    std::unique_ptr<game::StateFileWriter> stateWriter;
    if (!stateFile.empty())
    {
        stateWriter = std::make_unique<game::StateFileWriter>(stateFile);
        engine::Engine::Instance().AddSystem(stateWriter.get());
    }
    app.Run();
    if (stateWriter)
        engine::Engine::Instance().RemoveSystem(stateWriter.get());
    game::BestRunWatch::Uninstall();
    recorder->Finish();
    const bool pictured = app.Shutdown();
    game::UninstallServices();
    return pictured ? 0 : 1;
}

game::HarnessOptions ToHarnessOptions(const engine::CommandLine& flags)
{
    game::HarnessOptions o;
    o.seed = static_cast<std::uint64_t>(flags.GetInt("seed", 1));
    o.dataDir = flags.GetString("data-dir");
    o.language = flags.GetString("lang", "en");
    o.audioOut = flags.GetString("audio-out");
    platform::ParseAdFillMode(flags.GetString("ads", "fill"), o.ads);
    platform::ParseGamesServiceMode(flags.GetString("games-service", "online"), o.gamesService);
    o.clockOffsetSeconds = flags.GetFloat("clock-offset", 0.0);
    o.soundCacheDir = engine::CacheDirectory::Resolve();
    o.window = !flags.Has("headless");
    o.maxFps = static_cast<int>(flags.GetInt("max-fps", -1));
    o.dumpDraws = flags.GetString("dump-draws");
    return o;
}

// Plays a recording back (headless, or in a window), then prints the same
// summary line as --autoplay.
int RunReplay(const engine::CommandLine& flags)
{
    game::ReplayPlayOptions o;
    o.dataDir = flags.GetString("data-dir");
    o.window = !flags.Has("headless");
    o.maxFps = static_cast<int>(flags.GetInt("max-fps", -1));
    o.soundCacheDir = engine::CacheDirectory::Resolve();
    o.dumpState = flags.GetString("dump-state");
    o.screenshot = flags.GetString("screenshot");
    game::AutoplaySummary summary;
    const int code = game::ReplayPlayer::Play(flags.GetString("replay"), o, summary);
    if (code != game::ReplayPlayer::kRefused)
        std::printf("%s\n", summary.ToJson().c_str());
    return code;
}

// Headless runs that play through the harness: a script, or plain frames
// followed by a state dump.
int RunHarness(const engine::CommandLine& flags)
{
    game::Harness harness(ToHarnessOptions(flags));
    if (!harness.ok())
        return 1;
    // The harness keeps stderr quiet for tests; a run from the command line
    // shows the log's warnings and errors there like every other run.
    engine::Log::SetEcho(true);
    int code = 0;
    const float skill = static_cast<float>(flags.GetFloat("bot-skill", 1.0));
    const auto seed = static_cast<std::uint64_t>(flags.GetInt("seed", 1));
    if (flags.Has("autoplay"))
    {
        game::AutoplayOptions options;
        options.runs = static_cast<int>(flags.GetInt("runs", 1));
        options.landingsPerRun = static_cast<int>(flags.GetInt("landings-per-run", 10));
        options.skill = skill;
        options.seed = seed;
        // --frames is the whole run's length: here the session's budget.
        if (flags.Has("frames"))
            options.maxFrames = flags.GetInt("frames");
        game::AutoplaySession session(harness, options);
        std::printf("%s\n", session.Play().ToJson().c_str());
    }
    if (flags.Has("script"))
    {
        game::ScriptRunner runner(harness);
        game::AddAutoplayCommands(runner, harness,
                                  std::make_shared<game::AutoplayBot>(skill, seed));
        // A failing line is logged, and so on stderr, by the runner.
        code = runner.RunFile(flags.GetString("script"));
    }
    if (flags.Has("frames") && !flags.Has("autoplay"))
        harness.Step(static_cast<int>(flags.GetInt("frames")));
    // The display logs (and so prints) why a screenshot cannot be written.
    if (flags.Has("screenshot") && !harness.Screenshot(flags.GetString("screenshot")))
        code = code ? code : 1;
    if (flags.Has("dump-state") && !harness.DumpTo(flags.GetString("dump-state")))
    {
        std::fprintf(stderr, "tailhop: cannot write the state dump %s: %s\n",
                     flags.GetString("dump-state").c_str(), std::strerror(errno));
        code = code ? code : 1;
    }
    // The audio capture is finalised here; it logged why it failed.
    if (!harness.Finish())
        code = code ? code : 1;
    return code;
}
}  // namespace

int main(int argc, char** argv)
{
    engine::CommandLine flags = game::GameCommandLine();
    if (!flags.Parse(argc, argv))
    {
        std::fprintf(stderr, "tailhop: %s (see --help)\n", flags.error().c_str());
        return 2;
    }
    if (flags.Has("help"))
    {
        std::fputs(flags.Usage("tailhop").c_str(), stdout);
        return 0;
    }
    game::LanguageChoice::SetGivenOnCommandLine(flags.Has("lang"));
    platform::AdFillMode ads = platform::AdFillMode::Fill;
    if (!platform::ParseAdFillMode(flags.GetString("ads", "fill"), ads))
    {
        std::fprintf(stderr, "tailhop: --ads: bad value '%s' (fill, nofill or flaky)\n",
                     flags.GetString("ads").c_str());
        return 2;
    }
    platform::GamesServiceMode games = platform::GamesServiceMode::Online;
    if (!platform::ParseGamesServiceMode(flags.GetString("games-service", "online"), games))
    {
        std::fprintf(stderr,
                     "tailhop: --games-service: bad value '%s' (online, offline or flaky)\n",
                     flags.GetString("games-service").c_str());
        return 2;
    }
    if (flags.Has("contact-sheet"))
        return game::WriteContactSheet(flags.GetString("contact-sheet"));
    if (flags.Has("export-sounds"))
        return game::ExportSounds(flags.GetString("export-sounds"));
    if (flags.Has("dump-draws") && flags.Has("headless"))
    {
        std::fprintf(stderr, "tailhop: --dump-draws needs a window\n");
        return 2;
    }
    if (flags.Has("replay"))
    {
        if (flags.Has("script") || flags.Has("autoplay"))
        {
            std::fprintf(stderr,
                         "tailhop: --replay plays a recording alone (no --script or --autoplay)\n");
            return 2;
        }
        return RunReplay(flags);
    }
    if (flags.Has("script") || flags.Has("dump-state") || flags.Has("autoplay"))
        return RunHarness(flags);
    engine::AppConfig config = game::ToAppConfig(flags);
    game::MenuReadySignal::SetQuitWhenReady(flags.Has("quit-when-menu-ready"));
#if defined(__EMSCRIPTEN__)
    // The canvas fills the page (web/shell.html); SDL follows its size from here on.
    config.windowWidth = EM_ASM_INT({ return window.innerWidth; });
    config.windowHeight = EM_ASM_INT({ return window.innerHeight; });
#endif
    return PlayGame(config, ads, games, flags.GetFloat("clock-offset", 0.0),
                    flags.GetString("state-file"));
}

/*
 * Runs the whole game under a caller's control. The constructor resets global state, starts the
 * application, installs the clock and services and loads the scene; the other methods then feed it
 * input and step frames. Down, Move, Up and KeyEscape leave the stepping to the caller, while Tap
 * and Drag step the frames they need. The application, input, services and device clock are shared
 * by the process, so one Harness must finish before the next is made.
 */
#include "game/scene/Harness.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundBankCache.h"
#include "game/core/GameStatics.h"
#include "game/replay/BestRunWatch.h"
#include "game/replay/RecordingStart.h"
#include "game/replay/RunRecorder.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameServices.h"
#include "game/scene/SceneWiring.h"
#include "game/scene/StateDump.h"
#include "game/services/LanguageChoice.h"
#include "platform/clock/DeviceClock.h"
#include "platform/clock/FrameClockSource.h"
#include "platform/clock/SystemClockSource.h"

namespace game
{

Harness::Harness(const HarnessOptions& options)
{
    // The resets come before Init, because the engine and the game keep state in statics that
    // would carry over from an earlier harness.
    engine::Log::SetEcho(false);
    engine::Engine::Instance().Reset();
    engine::Input::Reset();
    ResetGameStatics();
    engine::AppConfig config;
    config.headless = !options.window;
    config.maxFps = options.maxFps;
    config.dumpDraws = options.dumpDraws;
    config.seed = options.seed;
    config.seedGiven = true;
    config.dataDir = options.dataDir;
    config.language = options.language;
    config.audioOut = options.audioOut;
    config.headlessWidth = options.screenWidth;
    config.headlessHeight = options.screenHeight;
    const ReplayHeader* replay = options.replay;
    platform::AdFillMode ads = options.ads;
    platform::GamesServiceMode games = options.gamesService;
    bool startupScene = options.startupScene;
    double clockOffset = options.clockOffsetSeconds;
    if (replay)
    {
        config.seed = replay->seed;
        config.language = replay->language;
        config.headlessWidth = replay->screenWidth;
        config.headlessHeight = replay->screenHeight;
        config.prefsInMemory = true;
        config.prefsRows = replay->prefs;
        ads = static_cast<platform::AdFillMode>(replay->adsMode);
        games = static_cast<platform::GamesServiceMode>(replay->gamesMode);
        startupScene = replay->startupScene;
        clockOffset = replay->clockOffsetSeconds;
        // Has to be set before the scene loads, because the first slice of each recipe applies the
        // saved language.
        LanguageChoice::SetGivenOnCommandLine(replay->languageGiven);
    }
    // On failure ok() stays false, and neither the clock nor the services are installed.
    if (engine::Application::Instance().Init(config) != 0)
        return;
    // A window draws every frame whatever the option says.
    engine::Application::Instance().renderer()->SetDrawEveryFrame(
        options.drawEveryFrame || !engine::Application::Instance().headless());
    // Read once and used for both the clock and the recording, so a replay starts from the same
    // instant as the run it repeats.
    const platform::Ticks clockStart =
        replay ? replay->clockStart : platform::SystemClockSource().UtcNow();
    // The device clock gets a raw pointer to this object. Finish resets the device clock while
    // clock_ is still alive, since members are destroyed after the destructor's body.
    clock_ = std::make_unique<platform::FrameClockSource>(clockStart);
    platform::DeviceClock::SetSource(clock_.get());
    platform::DeviceClock::SetOffsetSeconds(clockOffset);
    SoundBankCache::SetDirectory(options.soundCacheDir);
    if (replay)
        InstallReplayServices(ads, games, config.seed);
    else
        InstallServices(engine::Application::Instance().dataDir(), ads, games, config.seed);
    RegisterScenes();
    if (options.record && !replay)
    {
        // Recording starts before the scene load and the first Step, so that it covers the run
        // from its first frame.
        RecordingStart start;
        start.startupScene = startupScene;
        start.ads = ads;
        start.games = games;
        start.clockStart = clockStart;
        start.clockOffsetSeconds = clockOffset;
        recorder_ = std::make_unique<RunRecorder>();
        StartRecording(*recorder_, start);
    }
    if (options.offerWatch && !replay)
    {
        LiveGame live;
        live.dataDir = engine::Application::Instance().dataDir();
        live.ads = ads;
        live.games = games;
        BestRunWatch::Install(live);
    }
    // Build indices as RegisterScenes adds them: 0 is the start-up scene, 1 the game.
    engine::SceneManager::LoadScene(startupScene ? 0 : 1);
    // The build itself runs inside Step(1) below, so this clears the counts of earlier harnesses
    // and ok_ judges this build.
    SceneWiring::Reset();
    if (options.beforeFirstFrame)
        options.beforeFirstFrame();
    Step(1);  // the load happens at the end of the first frame
    // A scene built with a missing link is not the game: every test on it fails.
    ok_ = SceneWiring::brokenCount() == 0;
}

Harness::~Harness()
{
    // The result is lost here; a caller that cares whether the outputs were written calls Finish
    // itself.
    Finish();
}

bool Harness::Finish()
{
    if (finished_)
        return finishedOk_;
    // Set before the teardown, so it runs once; later calls, the destructor's included, get the
    // stored result.
    finished_ = true;
    BestRunWatch::Uninstall();
    // The recording is closed while the application is still up, and the services go after the
    // shutdown.
    if (recorder_)
        recorder_->Finish();
    finishedOk_ = engine::Application::Instance().Shutdown();
    UninstallServices();
    platform::DeviceClock::Reset();
    return finishedOk_;
}

void Harness::Step(int frames)
{
    // Headless frames are not paced; a window's are, like the game's own.
    for (int i = 0; i < frames; ++i) engine::Application::Instance().PacedFrame();
}

engine::Vector2 Harness::FromReference(engine::Vector2 p)
{
    // Both axes use the ratio of the widths: on a 540-wide screen the scale is 0.75, and (360,
    // 640) becomes (270, 480).
    const float scale = static_cast<float>(engine::Screen::width()) / 720.0f;
    return {p.x * scale, p.y * scale};
}

void Harness::RunSeconds(float seconds)
{
    // The small slack absorbs float rounding. 0.1f is slightly more than 0.1 and divides to about
    // 6.00000009, which would round up to 7 frames; with the slack it gives 6.
    Step(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-6)));
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame and one met by the final frame still counts.
bool Harness::RunUntil(const std::function<bool()>& done, float maxSeconds)
{
    const int limit = static_cast<int>(std::ceil(maxSeconds / kFrameTime));
    for (int i = 0; i < limit; ++i)
    {
        if (done())
            return true;
        Step(1);
    }
    return done();
}

engine::GameObject* Harness::FindActive(const std::string& name)
{
    return engine::GameObject::Find(name);
}

bool Harness::ScreenCentre(const engine::GameObject& object, engine::Vector2& out)
{
    // A UI rectangle needs no camera. Without one, the object can be placed only if there is a
    // main camera; otherwise `out` is left as it was.
    if (auto* rect = object.GetComponent<engine::RectTransform>())
    {
        out = rect->screenRect().center();
        return true;
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return false;
    const engine::Vector3 s = camera->WorldToScreenPoint(object.transform().position());
    out = {s.x, s.y};
    return true;
}

bool Harness::Tap(const std::string& name, std::string* error)
{
    engine::GameObject* target = FindActive(name);
    engine::Vector2 centre;
    if (!target || !ScreenCentre(*target, centre))
    {
        if (error)
            *error = "no active object named \"" + name + "\"";
        return false;
    }
    // The press and the release each get a frame, so the game sees the touch held before it ends.
    // The centre is taken once, before the first of them.
    Down(centre);
    Step(1);
    Up();
    Step(1);
    return true;
}

void Harness::Down(engine::Vector2 p)
{
    finger_ = p;
    fingerDown_ = true;
    engine::ScriptedInput::TouchDown(p);
}

void Harness::Move(engine::Vector2 p)
{
    finger_ = p;
    engine::ScriptedInput::TouchMove(p);
}

void Harness::Up()
{
    fingerDown_ = false;
    engine::ScriptedInput::TouchUp();
}

void Harness::Drag(engine::Vector2 from, engine::Vector2 to, int frames)
{
    // With fewer than one frame the loop would not run, and the touch would lift without reaching
    // `to`.
    frames = frames < 1 ? 1 : frames;
    Down(from);
    Step(1);
    for (int i = 1; i <= frames; ++i)
    {
        // With 4 frames t is 0.25, 0.5, 0.75 and 1, so the last move lands on `to`. With the press
        // and the release, that drag takes 6 frames.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Move(engine::Vector2::Lerp(from, to, t));
        Step(1);
    }
    Up();
    Step(1);
}

void Harness::Focus(bool hasFocus)
{
    // Scripted input is cancelled before the application hears that it lost the focus.
    if (!hasFocus)
        engine::ScriptedInput::CancelAll();
    engine::Application::Instance().SetFocus(hasFocus);
}

void Harness::MoveClock(double seconds)
{
    // A clock move is not input, so it goes into the recording as a record of its own; without it
    // a replay's clock would run on unmoved.
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::ClockMove;
    r.seconds = seconds;
    RunRecorder::Note(r);
    platform::DeviceClock::MoveBy(seconds);
}

void Harness::KeyEscape()
{
    engine::ScriptedInput::KeyPress(engine::KeyCode::Escape);
}

bool Harness::Screenshot(const std::string& path)
{
    engine::Application& app = engine::Application::Instance();
    if (!app.display())
        return false;
    if (!app.headless())
    {
        // A window's frame is read before it is shown: the next one.
        app.display()->SaveScreenshot(path);
        // This plays one more frame of the game, which a headless screenshot does not.
        Step(1);
        return app.display()->screenshotWritten();
    }
    if (!app.renderer()->drawEveryFrame())
    {
        // Earlier frames were not drawn, so the current one is drawn now. The extra draw is noted
        // in the recording, so that a replay can repeat it.
        ReplayRecord again;
        again.kind = ReplayRecord::Kind::Action;
        again.count = static_cast<std::uint64_t>(ReplayAction::DrawAgain);
        RunRecorder::Note(again);
        app.renderer()->DrawFrame();
    }
    return app.display()->SaveScreenshot(path);
}

nlohmann::json Harness::Dump() const
{
    return DumpState();
}

bool Harness::DumpTo(const std::string& path) const
{
    std::string ignored;  // errno says why
    return engine::OutputFile::Write(path, Dump().dump(2) + "\n", ignored);
}

}  // namespace game

/*
 * Plays the best kept recording inside the running game, then gives the player their own game
 * back. A request from the leaderboard only sets a flag; PostFrame acts on it between frames,
 * calling Start, then Feed once per frame, then Return. Start saves the live language and clock
 * and swaps in the recording's prefs, services, seed and time, and Return undoes this in much the
 * same order. The overlay's close button and the Escape key are read straight from the device,
 * since the game itself sees only recorded input.
 */
#include "game/replay/BestRunWatch.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatics.h"
#include "game/replay/RecordingStart.h"
#include "game/replay/ReplayLibrary.h"
#include "game/replay/RunRecorder.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameServices.h"
#include "game/services/LanguageChoice.h"
#include "game/services/LeaderboardManager.h"
#include "game/ui/UiKit.h"
#include "platform/clock/DeviceClock.h"
#include "platform/clock/FrameClockSource.h"
#include "platform/games/GamesServiceScreen.h"

namespace game
{

namespace
{

// Frames after the way back before the leaderboard opens again: the menu
// is built and shown by then.
constexpr int kLeaderboardDelay = 30;

void OnDeviceInputThunk(const engine::InputEvent& event);
}  // namespace

// An earlier watch is removed first, so the engine never keeps two. The leaderboard's callbacks
// look up instance_ on each call and hold no pointer of their own, and the first one offers the
// action only while a recording is kept.
void BestRunWatch::Install(const LiveGame& live)
{
    Uninstall();
    instance_.reset(new BestRunWatch(live));
    engine::Engine::Instance().AddSystem(instance_.get());
    platform::GamesServiceScreen::SetLeaderboardAction(
        kWatchTerm,
        []
        {
            return instance_ &&
                   !ReplayLibrary::Best(ReplayLibrary::FolderPath(instance_->live_.dataDir))
                        .empty();
        },
        []
        {
            if (instance_)
                instance_->Request();
        });
}

void BestRunWatch::Uninstall()
{
    if (!instance_)
        return;
    // The action and the engine's pointer go before the object they lead to is destroyed.
    platform::GamesServiceScreen::SetLeaderboardAction("", nullptr, nullptr);
    engine::Engine::Instance().RemoveSystem(instance_.get());
    instance_.reset();
}

// Only notes the wish. Starting here would tear down the world while the screen that was tapped is
// still running its callback. A request made during a watch is dropped.
void BestRunWatch::Request()
{
    if (!watching_)
        requested_ = true;
}

// Everything of the run in progress goes, as at a launch.
void BestRunWatch::ResetWorld()
{
    engine::Engine::Instance().Reset();
    engine::Input::Reset();
    ResetGameStatics();
}

bool BestRunWatch::Start()
{
    // The best may be this launch's own run: its recording is closed first.
    const std::string best = ReplayLibrary::Best(ReplayLibrary::FolderPath(live_.dataDir));
    // Kept for Return, which starts a new recording on the same recorder.
    liveRecorder_ = RunRecorder::Active();
    if (liveRecorder_ && liveRecorder_->path() == best)
        liveRecorder_->Finish();
    std::string why = "none kept";
    // The order matters: Load runs only with a path, and the header is read only after a good
    // load. A recording from another game version is refused. Up to here nothing of the live game
    // has been swapped, so a failure leaves it running, though its recording may already be
    // closed.
    if (best.empty() || ReplayFile::Load(best, recording_, why) != ReplayFile::Status::Ok ||
        recording_.header.gameVersion != engine::Application::version())
    {
        engine::Log::Warning("Replay: the best run cannot be watched (" + why + ")");
        return false;
    }
    if (liveRecorder_)
        liveRecorder_->Finish();
    engine::Log::Info("Replay: watching " + best);
    const ReplayHeader& h = recording_.header;
    liveLanguage_ = engine::Localization::Language();
    liveLanguageGiven_ = LanguageChoice::GivenOnCommandLine();
    // Read while the live clock is still in place; Return needs the time, the source and the
    // offset to set it back.
    liveClockSeconds_ = static_cast<double>(platform::DeviceClock::UtcNow()) /
                        static_cast<double>(platform::TicksPerSecond);
    liveSource_ = platform::DeviceClock::CurrentSource();
    liveOffset_ = platform::DeviceClock::OffsetSeconds();

    // The old world goes first, while its prefs and services are still there. The recorded prefs
    // are then opened in memory, so what the watched run saves does not reach the player's own.
    ResetWorld();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenInMemory(h.prefs);
    UninstallServices();
    InstallReplayServices(static_cast<platform::AdFillMode>(h.adsMode),
                          static_cast<platform::GamesServiceMode>(h.gamesMode), h.seed);
    // Seeded after the services are installed, so nothing drawn during their setup can shift the
    // run's random sequence.
    engine::Random::InitState(h.seed);
    engine::Localization::SetLanguage(h.language);
    LanguageChoice::SetGivenOnCommandLine(h.languageGiven);
    // DeviceClock gets a bare pointer, so the clock is held by the watch until Return has put the
    // live source back.
    watchClock_ = std::make_unique<platform::FrameClockSource>(h.clockStart);
    platform::DeviceClock::SetSource(watchClock_.get());
    platform::DeviceClock::SetOffsetSeconds(h.clockOffsetSeconds);
    engine::SceneManager::SetLoadBudget(0.0);
    engine::Application& app = engine::Application::Instance();
    app.SetDeviceInputIgnored(true);
    app.SetDeviceInputHandler(&OnDeviceInputThunk);
    RegisterScenes();
    engine::SceneManager::LoadScene(h.startupScene ? 0 : 1);
    BuildOverlay();
    cursor_ = ReplayCursor(recording_.records);
    endFrames_ = 0;
    stopAsked_ = false;
    watching_ = true;
    // Prepares the first frame now. PostFrame does nothing more after a Start, so without this the
    // first frame would run with no recorded input or time step.
    Feed();
    return true;
}

// What comes before the next recorded frame, and its time step.
void BestRunWatch::Feed()
{
    if (cursor_.ToNextFrame())
        cursor_.TakeFrame();
    else
        ++endFrames_;  // the run is over: the tag stays a moment on its last frame
    // The next frame lasts as long as the recorded one did, whatever the speed of this device, so
    // the run unfolds as it did.
    engine::Application::Instance().SetNextFrameDuration(cursor_.frameTime());
}

void BestRunWatch::Return()
{
    watching_ = false;
    ResetWorld();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(live_.dataDir);
    UninstallServices();
    engine::Application& app = engine::Application::Instance();
    // One more than the launch's seed. The services, the generator and the new recording's header
    // all take this same value, and they must agree for that recording to replay correctly.
    const std::uint64_t seed = app.seed() + 1;
    InstallServices(live_.dataDir, live_.ads, live_.games, seed);
    if (live_.desktopHost)
        UseDesktopHost();
    engine::Random::InitState(seed);
    engine::Localization::SetLanguage(liveLanguage_);
    LanguageChoice::SetGivenOnCommandLine(liveLanguageGiven_);
    // The player's clock goes on from where it stood when watching began.
    platform::DeviceClock::SetSource(liveSource_);
    platform::DeviceClock::SetOffsetSeconds(liveOffset_);
    const double now = static_cast<double>(platform::DeviceClock::UtcNow()) /
                       static_cast<double>(platform::TicksPerSecond);
    // If watching began at 1000 s and the restored clock now reads 1060 s, it is moved by -60.
    platform::DeviceClock::MoveBy(liveClockSeconds_ - now);
    // Freed only now that DeviceClock no longer points to it.
    watchClock_.reset();
    engine::SceneManager::SetLoadBudget(live_.loadBudget);
    app.SetDeviceInputIgnored(false);
    app.SetDeviceInputHandler(nullptr);
    // The run watched may have ended without focus; the player is here.
    app.SetFocus(true);
    close_ = nullptr;
    // A new launch, as far as its recording goes: it starts at the game scene.
    if (liveRecorder_)
    {
        RecordingStart start;
        start.ads = live_.ads;
        start.games = live_.games;
        start.clockOffsetSeconds = platform::DeviceClock::OffsetSeconds();
        // The offset is taken out again, because a replay starts its clock at clockStart and adds
        // the offset on top. With an offset of 3600 s, clockStart is an hour before the clock's
        // present reading.
        start.clockStart = platform::DeviceClock::UtcNow() -
                           static_cast<platform::Ticks>(
                               std::llround(start.clockOffsetSeconds * platform::TicksPerSecond));
        start.seed = seed;
        StartRecording(*liveRecorder_, start);
    }
    RegisterScenes();
    engine::SceneManager::LoadScene(1);
    leaderboardIn_ = kLeaderboardDelay;
}

void BestRunWatch::BuildOverlay()
{
    engine::GameObject& root = engine::GameObject::Create(kOverlayName);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(5000);
    // Between the run's pause button and its diamond counter, clear of both.
    engine::GameObject& tag = UiKit::Node(kTagName, root);
    UiKit::Place(tag, UiKit::Top, {-50.0f, -62.0f}, {164.0f, 52.0f});
    // Nothing of it takes the replayed run's taps: they reach the game below
    // as they did. The window's own taps are read apart (OnDeviceInput).
    engine::Image& backdrop = UiKit::Flat(tag, "Backdrop", UiKit::Shadow);
    UiKit::Fill(backdrop.gameObject());
    backdrop.SetRaycastTarget(false);
    engine::Text& label =
        UiKit::Label(tag, "Caption", engine::Localization::Get(kTagTerm), 28, UiKit::Cream);
    UiKit::Fill(label.gameObject());
    label.SetRaycastTarget(false);
    // The tag ends at x = 32 and this button starts at 38. It is only a picture: OnDeviceInput
    // compares presses with its rectangle.
    engine::Image& close = UiKit::Sprite(root, kCloseName, "button_close");
    UiKit::Place(close.gameObject(), UiKit::Top, {72.0f, -62.0f}, {68.0f, 68.0f});
    close.SetRaycastTarget(false);
    close_ = close.gameObject().GetComponent<engine::RectTransform>();
    // Keeps the overlay when the watched run loads another scene.
    engine::DontDestroyOnLoad(root);
}

// Only asks for the stop; PostFrame carries it out after the frame. Outside a watch close_ is
// empty and no press can match.
void BestRunWatch::OnDeviceInput(const engine::InputEvent& event)
{
    using EventKind = engine::InputEvent::Kind;
    if (event.kind == EventKind::KeyDown && event.key == engine::KeyCode::Escape)
        RequestStop();
    const bool press = event.kind == EventKind::FingerDown || event.kind == EventKind::MouseDown;
    if (const engine::RectTransform* rect = close_.Get();
        press && rect && rect->screenRect().Contains(event.position))
        RequestStop();
}

namespace
{
// The handler is a plain function and carries no object, so it finds the watch through Instance.
void OnDeviceInputThunk(const engine::InputEvent& event)
{
    if (BestRunWatch* watch = BestRunWatch::Instance())
        watch->OnDeviceInput(event);
}
}  // namespace

void BestRunWatch::PostFrame()
{
    // A frame takes one branch only. After a good Start the first frame is already fed, and
    // feeding again here would skip it. A failed Start also cancels a leaderboard that was waiting
    // to open.
    if (requested_)
    {
        requested_ = false;
        if (!Start())
            leaderboardIn_ = -1;
        return;
    }
    if (watching_)
    {
        if (stopAsked_ || endFrames_ > kEndFrames)
            Return();
        else
            Feed();
        return;
    }
    // Return sets 30, so the leaderboard opens on the thirtieth call after it. At -1 the countdown
    // is idle.
    if (leaderboardIn_ > 0 && --leaderboardIn_ == 0)
    {
        leaderboardIn_ = -1;
        LeaderboardManager::ShowLeaderboardsUI();
    }
}

}  // namespace game

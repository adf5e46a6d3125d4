#pragma once
// "Watch your best run" on the leaderboard screen: the launch that holds the
// player's best finished run plays again in the game's own scene, frame for
// frame, under a small "Replay" tag with a close button; the back key or the
// close button stops it, as does its end, and the game comes back on the
// player's own saved data with the leaderboard open again, where the player
// was. While it plays, the saved data is a copy in memory, the services keep
// nothing and the window's own input only reaches the tag's way out.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/replay/ReplayCursor.h"
#include "game/replay/ReplayFile.h"
#include "platform/ads/AdFillMode.h"
#include "platform/clock/FrameClockSource.h"
#include "platform/games/GamesServiceMode.h"

namespace engine
{
class GameObject;
struct InputEvent;
}  // namespace engine
namespace platform
{
class IClockSource;
}  // namespace platform

namespace game
{

class RunRecorder;

// How the live game runs, to set it up again after watching.
struct LiveGame
{
    std::string dataDir;
    platform::AdFillMode ads = platform::AdFillMode::Fill;
    platform::GamesServiceMode games = platform::GamesServiceMode::Online;
    bool desktopHost = false;  // links open in the system's browser
    double loadBudget = 0.0;   // seconds of scene-load slices a frame
};

class BestRunWatch : public engine::EngineSystem
{
public:
    static constexpr const char* kOverlayName = "ReplayOverlay";
    static constexpr const char* kTagName = "ReplayTag";
    static constexpr const char* kCloseName = "ReplayCloseButton";
    static constexpr const char* kWatchTerm = "Replay/WatchBest";
    static constexpr const char* kTagTerm = "Replay/Tag";
    // Frames the tag stays after the run's last frame, before the way back.
    static constexpr int kEndFrames = 90;

    // Offers the leaderboard's button while `live` runs; Uninstall takes it away.
    static void Install(const LiveGame& live);
    static void Uninstall();
    static BestRunWatch* Instance() { return instance_.get(); }
    bool watching() const { return watching_; }

    // The button: the best run starts playing after this frame.
    void Request();
    // The way out: the game comes back after this frame.
    void RequestStop() { stopAsked_ = true; }

    void PostFrame() override;
    int order() const override { return 2000; }
    // The window's own input while watching: only the way out listens.
    void OnDeviceInput(const engine::InputEvent& event);

private:
    explicit BestRunWatch(const LiveGame& live) : live_(live) {}
    bool Start();
    void Feed();
    void Return();
    void BuildOverlay();
    static void ResetWorld();

    static inline std::unique_ptr<BestRunWatch> instance_;
    LiveGame live_;
    bool requested_ = false;
    bool watching_ = false;
    bool stopAsked_ = false;
    int endFrames_ = 0;
    int leaderboardIn_ = -1;  // frames until the leaderboard opens again; -1: not owed
    Recording recording_;
    ReplayCursor cursor_{recording_.records};
    std::string liveLanguage_;
    bool liveLanguageGiven_ = false;
    RunRecorder* liveRecorder_ = nullptr;
    std::unique_ptr<platform::FrameClockSource> watchClock_;
    const platform::IClockSource* liveSource_ = nullptr;
    double liveOffset_ = 0.0;
    double liveClockSeconds_ = 0.0;  // the live device clock when watching began
    engine::Handle<engine::RectTransform> close_;
};

}  // namespace game

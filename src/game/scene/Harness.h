#pragma once
// The real game, headless (or in a window), for tests and the command line: builds the game
// scene on the 720 x 1280 reference screen with a seed and a data directory,
// steps frames, taps objects by name through the real event system, drives
// the first touch through the real input path, reads state, saves
// screenshots.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "platform/ads/AdFillMode.h"
#include "platform/games/GamesServiceMode.h"

namespace engine
{
class GameObject;
}
namespace platform
{
class FrameClockSource;
}

namespace game
{

struct ReplayHeader;
class RunRecorder;

struct HarnessOptions
{
    std::uint64_t seed = 1;
    std::string dataDir;  // required: the saved data of this run
    std::string language = "en";
    std::string audioOut;       // optional WAV of everything mixed
    bool startupScene = false;  // start from the start-up scene instead of the game scene
    platform::AdFillMode ads = platform::AdFillMode::Fill;
    platform::GamesServiceMode gamesService = platform::GamesServiceMode::Online;
    // Frames are played without drawing; a screenshot draws the frame it is
    // asked for. On: every frame is drawn, as on a screen (slower headless).
    bool drawEveryFrame = false;
    // The headless screen in pixels; taps and drags given in the 720-wide
    // reference frame are scaled to it.
    int screenWidth = 720;
    int screenHeight = 1280;
    int frames = -1;  // unused by the harness; kept for the command line
    // The device clock starts this far from the real time (negative: set back).
    double clockOffsetSeconds = 0.0;
    // Where the synthesised sound bank is kept between runs; empty keeps none
    // (tests never write to the player's cache unless they ask).
    std::string soundCacheDir;
    // In a window instead: every frame drawn and shown, frames lasting the
    // real time they take and paced like the game's (vsync, or maxFps as
    // --max-fps), so a scripted or bot-played run can be watched, measured
    // and recorded (dumpDraws as --dump-draws).
    bool window = false;
    int maxFps = -1;
    std::string dumpDraws;
    // The run is recorded into the data folder's replays/ (see RunRecorder).
    bool record = true;
    // The leaderboard offers "Watch your best run" (BestRunWatch), as the game does.
    bool offerWatch = false;
    // Plays a recording back instead: the seed, screen, language, services'
    // modes, clock and saved data come from this header; the saved data
    // and the games service live in memory, analytics go nowhere, and
    // nothing is recorded. The fields above it that it names are ignored.
    const ReplayHeader* replay = nullptr;
    // Called once the app is up, just before the first frame (a replay's
    // first frame time and input go in here).
    std::function<void()> beforeFirstFrame;
};

class Harness
{
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    explicit Harness(const HarnessOptions& options);
    ~Harness();
    // Ends the run as the game's close does (saved data, the audio capture
    // finalised); false when an output asked for could not be written. The
    // destructor does it when this was not called.
    bool Finish();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Started, and the scene was built with every link its components need.
    bool ok() const { return ok_; }

    void Step(int frames = 1);
    // Frames worth `seconds` of real time.
    void RunSeconds(float seconds);
    // Steps until `done` holds, at most `maxSeconds` of real time; false on timeout.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);

    // The active object with exactly this name, or null.
    static engine::GameObject* FindActive(const std::string& name);
    // Press and release at the centre of the named active object. False
    // (with the reason in `error`) when there is no such object.
    bool Tap(const std::string& name, std::string* error = nullptr);
    // The first touch, in pixels of the reference screen, origin bottom-left.
    void Down(engine::Vector2 p);
    void Move(engine::Vector2 p);
    void Up();
    // Down, a straight move over `frames` frames, up.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames);
    // A point of the 720 x 1280 reference screen (play scripts) in pixels of
    // the screen drawn: the same point in a 540 x 960 window.
    static engine::Vector2 FromReference(engine::Vector2 p);

    void Focus(bool hasFocus);
    void KeyEscape();
    // Moves the device clock by `seconds` (a player changing the phone's clock).
    void MoveClock(double seconds);
    // The recording of this run; null when it is not recorded.
    RunRecorder* recorder() { return recorder_.get(); }

    bool Screenshot(const std::string& path);
    nlohmann::json Dump() const;
    // The dump as JSON in `path`; false, errno saying why, unless every
    // byte reached the file.
    bool DumpTo(const std::string& path) const;

    // Where the centre of an object is on screen: its UI rectangle, else its
    // world position through the main camera.
    static bool ScreenCentre(const engine::GameObject& object, engine::Vector2& out);

private:
    // The device clock of the run: the real time at the start, then the frames.
    std::unique_ptr<platform::FrameClockSource> clock_;
    std::unique_ptr<RunRecorder> recorder_;
    bool ok_ = false;
    bool finished_ = false;
    bool finishedOk_ = true;
    engine::Vector2 finger_{};
    bool fingerDown_ = false;
};

}  // namespace game

#pragma once
// The app around the engine: SDL, the display (a window or a headless
// surface), the data directory with the log and saved data, the frame loop,
// focus and quit. One Frame() call runs one engine frame; the desktop loop
// calls it repeatedly, a browser would call it from its animation frame.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/AppConfig.h"
#include "engine/app/FramePacer.h"
#include "engine/app/WindowPlacement.h"

namespace engine
{

class Display;
class RenderSystem;
struct InputEvent;

// Told of every focus change as the app makes it (a recording of the run).
class FocusObserver
{
public:
    virtual ~FocusObserver() = default;
    virtual void OnFocusChanged(bool hasFocus) = 0;
};

class Application
{
public:
    // Seconds of a window's frame that a background scene load may take.
    static constexpr double kWindowLoadBudget = 0.010;

    static Application& Instance();

    // 0 when ready; 1 when the data directory cannot be made (the message is
    // printed). Opens the log, the saved data and the display.
    int Init(const AppConfig& config);
    // One frame: events, the engine frame, presenting. False once the app
    // should stop (window closed, Quit(), or the frame limit reached).
    bool Frame();
    // Frames until Frame() says stop.
    void Run();
    // One frame of Run()'s loop: Frame(), then a window's pacing (the rest
    // of the frame slept off). For callers that drive frames themselves in
    // a window (a play script, the autoplay bot).
    bool PacedFrame();
    // Screenshot if asked, quit callbacks, audio and saved data closed.
    // False when the screenshot or the audio capture asked for could not be
    // written whole.
    bool Shutdown();

    static void Quit() { Instance().quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    static int targetFrameRate() { return Instance().targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { Instance().targetFrameRate_ = fps > 0 ? fps : 60; }
    static const char* platform();
    static const char* identifier() { return "com.tailhop.game"; }
    static const char* version();

    // A window's launch runs its frames unpaced (no vsync wait, no sleep),
    // so the first screen is up as soon as it is built; the app calls this
    // once that screen is shown, and frames are paced from then on. The
    // launch also ends by itself after kMaxLaunchFrames.
    void FinishLaunch();
    bool launching() const { return launching_; }
    static constexpr int kMaxLaunchFrames = 300;

    // Focus changes from the window, or from a script / test.
    void SetFocus(bool hasFocus);
    bool hasFocus() const { return focused_; }
    void SetFocusObserver(FocusObserver* observer) { focusObserver_ = observer; }

    // A replay: the next frame lasts `seconds` whatever the clock says, and
    // the window's own input (touches, keys, focus) is left out of the game;
    // only quitting and the keys given to SetWindowKeyHandler still count.
    void SetNextFrameDuration(double seconds) { nextFrameDuration_ = seconds; }
    void SetDeviceInputIgnored(bool ignored) { deviceInputIgnored_ = ignored; }
    bool deviceInputIgnored() const { return deviceInputIgnored_; }
    // While device input is ignored, the back key of the window, for a way out.
    void SetBackKeyHandler(void (*handler)()) { backKeyHandler_ = handler; }
    // While device input is ignored, every input event of the window instead.
    void SetDeviceInputHandler(void (*handler)(const InputEvent&))
    {
        deviceInputHandler_ = handler;
    }
    // The seed the random numbers started from (given, or drawn at Init).
    std::uint64_t seed() const { return seed_; }
    // A window's frame that lasts within this fraction of the target frame
    // time counts as exactly one target frame: a steady display gives
    // steady steps, and a recording of the run stores them as repeats.
    static constexpr double kFrameSnap = 0.1;
    // Other frame times are kept to this grain (seconds).
    static constexpr double kFrameGrain = 0.0001;
    static double SnapFrameDuration(double seconds, double target);

    const AppConfig& config() const { return config_; }
    const std::string& dataDir() const { return dataDir_; }
    bool headless() const { return config_.headless; }
    Display* display() const { return display_.get(); }
    RenderSystem* renderer() const { return renderer_.get(); }
    int framesRun() const { return framesRun_; }
    bool initialized() const { return initialized_; }

private:
    Application() = default;
    bool OpenDataDirectory();
    bool OpenDisplay();
    void PumpEvents();
    void SaveWindowPlacement();
    // Puts the new window's client area where it belongs once it is framed.
    void SettleWindow();
    double FrameDuration();
    // Frames a window manager gets to frame the new window; after them the
    // window is settled as unframed.
    static constexpr int kFramingFrames = 60;

    AppConfig config_;
    std::string dataDir_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<RenderSystem> renderer_;
    bool initialized_ = false;
    bool quitRequested_ = false;
    bool focused_ = true;
    bool hidden_ = false;  // the focus went with the page hidden (web)
    bool launching_ = false;
    WindowPlacement placement_;
    bool settling_ = false;
    FramePacer pacer_;
    int targetFrameRate_ = 60;
    int framesRun_ = 0;
    unsigned long long lastTicks_ = 0;
    FocusObserver* focusObserver_ = nullptr;
    double nextFrameDuration_ = -1.0;
    bool deviceInputIgnored_ = false;
    void (*backKeyHandler_)() = nullptr;
    void (*deviceInputHandler_)(const InputEvent&) = nullptr;
    std::uint64_t seed_ = 0;
};

}  // namespace engine

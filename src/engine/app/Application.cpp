#include "engine/app/Application.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/app/AssetDirectory.h"
#include "engine/app/DeviceLocale.h"
#include "engine/app/WindowIcon.h"
#include "engine/app/WindowPlacement.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/prefs/BrowserStorage.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"

namespace engine
{

Application& Application::Instance()
{
    static Application app;
    return app;
}

const char* Application::platform()
{
#if defined(__EMSCRIPTEN__)
    return "WebGLPlayer";
#elif defined(__ANDROID__)
    return "Android";
#else
    return "LinuxPlayer";
#endif
}

const char* Application::version()
{
    return TAILHOP_VERSION;
}

int Application::Init(const AppConfig& config)
{
    config_ = config;
    // A run starts afresh: the instance outlives the run before it (tests,
    // the harness), and so would its quit request, focus and frame count.
    quitRequested_ = false;
    focused_ = true;
    nextFrameDuration_ = -1.0;
    deviceInputIgnored_ = false;
    backKeyHandler_ = nullptr;
    deviceInputHandler_ = nullptr;
    hidden_ = false;
    framesRun_ = 0;
    pacer_.Reset();
    std::string missing;
    if (!AssetDirectory::Check(missing))
    {
        std::fprintf(stderr, "tailhop: %s\n", missing.c_str());
        return 1;
    }
    // Like a screenshot that cannot be written, but known before a run that
    // would be for nothing.
    if (!config.audioOut.empty())
    {
        std::FILE* probe = std::fopen(config.audioOut.c_str(), "ab");
        if (!probe)
        {
            std::fprintf(stderr, "tailhop: cannot write the audio capture %s: %s\n",
                         config.audioOut.c_str(), std::strerror(errno));
            return 1;
        }
        std::fclose(probe);
    }
    if (!OpenDataDirectory())
        return 1;
    seed_ =
        config.seedGiven ? config.seed : static_cast<std::uint64_t>(SDL_GetPerformanceCounter());
    Random::InitState(seed_);
    Localization::Load(AssetDirectory::Path("i18n"));
    if (!config.language.empty())
        Localization::SetLanguage(config.language);
    else if (!Localization::SetPreferredLanguages(DeviceLocale::PreferredLanguages()))
        Localization::SetLanguage(Localization::SystemLanguage());
    if (!OpenDisplay())
        return 1;
    // A window loads in slices of about two thirds of a frame so the splash
    // keeps moving; headless runs keep one slice a frame, repeatable.
    SceneManager::SetLoadBudget(config_.headless ? 0.0 : kWindowLoadBudget);
    AudioSystem::Instance().Init(config.headless);
    if (!config.audioOut.empty() && !AudioSystem::Instance().SetCaptureFile(config.audioOut))
        return 1;  // the audio system said why
    lastTicks_ = SDL_GetPerformanceCounter();
    initialized_ = true;
    Log::Info(std::string("tailhop ") + version() + (config.headless ? " headless" : " window") +
              ", data in " + dataDir_);
    return 0;
}

bool Application::OpenDataDirectory()
{
    dataDir_ = DataDirectory::Resolve(config_.dataDir);
    std::string error;
    if (!DataDirectory::Create(dataDir_, error))
    {
        std::fprintf(stderr, "tailhop: cannot use the data directory %s: %s\n", dataDir_.c_str(),
                     error.c_str());
        return false;
    }
    if (!Log::OpenFile(dataDir_ + "/tailhop.log"))
        std::fprintf(stderr, "tailhop: cannot write %s/tailhop.log\n", dataDir_.c_str());
    // The save never stops the game: a damaged file is moved aside inside.
    // A replay plays on a copy of the save as the run began, in memory only.
    if (config_.prefsInMemory)
        PlayerPrefs::OpenInMemory(config_.prefsRows);
    else
        PlayerPrefs::Open(dataDir_);
    return true;
}

void Application::SaveWindowPlacement()
{
    if (display_ && display_->window())
        WindowPlacement::Save(display_->window(), display_->fullscreen());
}

bool Application::OpenDisplay()
{
    if (config_.headless)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        display_ = Display::CreateHeadless(config_.headlessWidth, config_.headlessHeight,
                                           config_.headlessDpi);
    }
    else
    {
        // The saved place is checked against the displays, which SDL only
        // lists once video is up (a failure shows when the window opens).
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            SDL_InitSubSystem(SDL_INIT_VIDEO);
        WindowPlacement defaults;
        defaults.width = config_.windowWidth;
        defaults.height = config_.windowHeight;
        placement_ = WindowPlacement::Load(defaults);
#if defined(__EMSCRIPTEN__)
        // The page sizes the canvas: no frame around it, no place to keep.
        display_ = Display::OpenWindowAt(placement_.width, placement_.height, placement_.positioned,
                                         placement_.x, placement_.y, placement_.fullscreen);
#else
        // The frame is not known before the window has one: fitted without
        // it now, with it once the window manager has framed the window.
        const WindowFit::Rect at = placement_.Target({});
        display_ = Display::OpenWindowAt(at.w, at.h, true, at.x, at.y, placement_.fullscreen);
        settling_ = display_ != nullptr;
        if (display_ && !config_.windowIcon.empty())
            WindowIcon::Set(display_->window(), AssetDirectory::Path(config_.windowIcon));
#endif
        if (!display_)
        {
            Log::Warning("no window could be opened; running headless");
            config_.headless = true;
            display_ = Display::CreateHeadless(config_.headlessWidth, config_.headlessHeight,
                                               config_.headlessDpi);
        }
    }
    if (!display_)
    {
        std::fprintf(stderr, "tailhop: cannot create a drawing surface\n");
        return false;
    }
    // The cap alone decides the pace; without one, vsync does from the end
    // of the launch.
    launching_ = !config_.headless;
    if (config_.maxFps >= 0 || launching_)
        display_->SetVsync(false);
    if (!config_.dumpDraws.empty() && !display_->device().StartDump(config_.dumpDraws, 0, -1))
    {
        std::fprintf(stderr, "tailhop: cannot write the draw calls to %s\n",
                     config_.dumpDraws.c_str());
        return false;
    }
    SpriteLibrary::Instance().OpenDefault(display_->width(), display_->height());
#if !defined(__EMSCRIPTEN__)
    // A window's art at the window's density (headless pictures stay those
    // of the art; the web page picks its art's density itself).
    if (!config_.headless)
        SpriteLibrary::Instance().ScaleArtTo(display_->width(), display_->height());
#endif
    renderer_ = std::make_unique<RenderSystem>(display_.get());
    // Headless frames are only pictured at the end (--screenshot): drawing
    // the others in software would cost most of the run.
    renderer_->SetDrawEveryFrame(!config_.headless);
    Engine::Instance().AddSystem(renderer_.get());
    return true;
}

void Application::SettleWindow()
{
    if (settling_ && placement_.Settle(display_->window(), framesRun_ >= kFramingFrames))
        settling_ = false;
}

void Application::FinishLaunch()
{
    if (!launching_)
        return;
    launching_ = false;
    if (config_.maxFps < 0 && display_)
        display_->SetVsync(true);
}

void Application::SetFocus(bool hasFocus)
{
    if (hasFocus == focused_)
        return;
    focused_ = hasFocus;
    if (focusObserver_)
        focusObserver_->OnFocusChanged(hasFocus);
    // A player who leaves the window may kill it from outside: keep its place now.
    if (!hasFocus)
        SaveWindowPlacement();
    Engine::Instance().SendApplicationFocus(hasFocus);
}

void Application::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT)
            quitRequested_ = true;
        else if (deviceInputIgnored_)
        {
            InputEvent translated;
            if (deviceInputHandler_ && Input::TranslateSdlEvent(event, translated))
                deviceInputHandler_(translated);
            if (event.type == SDL_KEYDOWN && !event.key.repeat && backKeyHandler_ &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                backKeyHandler_();
            else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
                     !event.key.repeat)
                display_->ToggleFullscreen();
            continue;
        }
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            SetFocus(false);
        else if (event.type == SDL_WINDOWEVENT &&
                 event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            SetFocus(true);
        // Some window managers minimise without taking the focus away; a
        // minimised game must pause all the same.
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            SetFocus(false);
#if defined(__EMSCRIPTEN__)
        // A browser page hidden (another app or tab in front, the screen
        // locked) keeps its focus but no longer shows: pause as for a blur.
        // Shown again, the focus it kept comes back with it. (A desktop
        // window hides and shows itself while its renderer is made.)
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_HIDDEN)
        {
            hidden_ = true;
            SetFocus(false);
        }
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SHOWN &&
                 hidden_)
        {
            hidden_ = false;
            SetFocus(true);
        }
#endif
        else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
            display_->ToggleFullscreen();
        else if (event.type == SDL_APP_WILLENTERBACKGROUND)
            SetFocus(false);
        else if (event.type == SDL_APP_DIDENTERFOREGROUND)
            SetFocus(true);
        Input::HandleSdlEvent(event);
    }
}

double Application::SnapFrameDuration(double seconds, double target)
{
    if (target > 0.0 && seconds > target * (1.0 - kFrameSnap) &&
        seconds < target * (1.0 + kFrameSnap))
        return target;
    const double grains = seconds / kFrameGrain + 0.5;
    return grains < 1.0 ? kFrameGrain
                        : static_cast<double>(static_cast<long long>(grains)) * kFrameGrain;
}

double Application::FrameDuration()
{
    const unsigned long long now = SDL_GetPerformanceCounter();
    const double measured =
        static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTicks_ = now;
    if (nextFrameDuration_ >= 0.0)
    {
        const double given = nextFrameDuration_;
        nextFrameDuration_ = -1.0;
        return given;
    }
    if (config_.headless)
        return config_.headlessFrameTime;
    const int fps = config_.maxFps > 0 ? config_.maxFps : targetFrameRate_;
    return SnapFrameDuration(measured, config_.maxFps == 0 ? 0.0 : 1.0 / fps);
}

bool Application::Frame()
{
    if (!config_.headless)
    {
        // SDL maps pointer events into the drawing area (Display::RefreshSize),
        // so they arrive in its pixels.
        Input::SetDisplaySize(display_->width(), display_->height(), 1.0f);
        PumpEvents();
        SettleWindow();
    }
    const bool lastFrame = config_.frames >= 0 && framesRun_ + 1 >= config_.frames;
    // A window's frame can only be read before it is shown: ask before the
    // last frame is drawn.
    if (lastFrame && !config_.headless && !config_.screenshot.empty())
        display_->SaveScreenshot(config_.screenshot);
    if (lastFrame && config_.headless && !config_.screenshot.empty())
        renderer_->SetDrawEveryFrame(true);
    Engine::Instance().Frame(FrameDuration());
    AudioSystem::Instance().Mix(Time::unscaledDeltaTime());
    PlayerPrefs::Update(Time::unscaledDeltaTime());
    ++framesRun_;
    if (config_.frames >= 0 && framesRun_ >= config_.frames)
        quitRequested_ = true;
    return !quitRequested_;
}

void Application::Run()
{
#if defined(__EMSCRIPTEN__)
    // The browser owns the loop: one frame per animation frame, paced by the
    // display. This call does not return.
    emscripten_set_main_loop_arg(
        [](void* app)
        {
            static_cast<Application*>(app)->Frame();
            BrowserStorage::AfterFrame();
        },
        this, 0, 1);
#endif
    while (PacedFrame())
    {
    }
}

bool Application::PacedFrame()
{
    if (!Frame())
        return false;
    if (launching_ && framesRun_ >= kMaxLaunchFrames)
        FinishLaunch();
    if (config_.headless || config_.maxFps == 0 || launching_)
    {
        pacer_.Reset();
        return true;
    }
    const int fps = config_.maxFps > 0 ? config_.maxFps : targetFrameRate_;
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
    // SDL sleeps whole milliseconds; the schedule carries the rounding over.
    const double ms = pacer_.RestAfterFrame(now, 1.0 / fps) * 1000.0;
    if (ms >= 0.5)
        SDL_Delay(static_cast<Uint32>(ms + 0.5));
    return true;
}

bool Application::Shutdown()
{
    if (!initialized_)
        return true;
    bool ok = true;
    if (config_.headless && !config_.screenshot.empty() && display_ &&
        !display_->SaveScreenshot(config_.screenshot))
        ok = false;  // the display logged why
    SaveWindowPlacement();
    Engine::Instance().SendApplicationQuit();
    Engine::Instance().Reset();
    if (renderer_)
        Engine::Instance().RemoveSystem(renderer_.get());
    renderer_.reset();
    display_.reset();
    if (!AudioSystem::Instance().Shutdown())
        ok = false;  // the audio system logged why
    PlayerPrefs::Close();
    Log::Info("tailhop stopped after " + std::to_string(framesRun_) + " frames");
    Log::CloseFile();
    initialized_ = false;
    SDL_Quit();
    return ok;
}

}  // namespace engine

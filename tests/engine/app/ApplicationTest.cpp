// The app around the engine: focus changes and quitting reach the components.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/WindowPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/TempDir.h"

namespace
{
// Shared by both tests and filled by every recorder, in call order. Each test clears it before
// creating its objects.
std::vector<std::string> g_calls;

// Logs each call under the object's name, so one list shows who was called and in what order.
class FocusRecorder : public engine::Component
{
public:
    void OnApplicationFocus(bool hasFocus) override
    {
        g_calls.push_back(name() + (hasFocus ? ".focus" : ".blur"));
    }
    void OnApplicationQuit() override { g_calls.push_back(name() + ".quit"); }
};

TEST(ApplicationTest, FocusChangesAndQuitReachTheComponents)
{
    g_calls.clear();  // a repeated run starts without the last one's quit calls
    engine::Log::SetEcho(false);
    testsupport::TempDir dir;
    engine::AppConfig config;
    config.headless = true;
    config.frames = 3;
    config.dataDir = dir.Path();
    engine::Application& app = engine::Application::Instance();
    ASSERT_EQ(app.Init(config), 0);
    engine::GameObject::Create("shown").AddComponent<FocusRecorder>();
    auto& hidden = engine::GameObject::Create("hidden");
    hidden.AddComponent<FocusRecorder>();
    // An inactive object must get no focus calls; the exact list compared below would show a
    // "hidden" entry.
    hidden.SetActive(false);
    app.Frame();

    app.SetFocus(false);
    app.SetFocus(false);  // no change: no second call
    app.Frame();
    app.SetFocus(true);
    EXPECT_FALSE(app.Frame());  // the third frame was the last one asked for
    EXPECT_EQ(g_calls, (std::vector<std::string>{"shown.blur", "shown.focus"}));

    // Dropping the focus calls leaves only what Shutdown causes.
    g_calls.clear();
    app.Shutdown();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "shown.quit"), 1);
    // Read after Shutdown, when the run has written its closing line to the log.
    EXPECT_NE(testsupport::ReadBytes(dir.File("tailhop.log")).find("stopped after 3 frames"),
              std::string::npos);
}

}  // namespace

namespace
{
// A window on SDL's dummy video driver: the desktop event path without a screen.
TEST(ApplicationWindowTest, MinimisingBlursAndTheCloseButtonQuitsAfterSavingThePlace)
{
    engine::Log::SetEcho(false);
    testsupport::TempDir dir;
    engine::AppConfig config;
    config.headless = false;
    config.dataDir = dir.Path();
    engine::Application& app = engine::Application::Instance();
    ASSERT_EQ(app.Init(config), 0);
    ASSERT_FALSE(app.headless()) << "the dummy driver opens a window";
    g_calls.clear();
    engine::GameObject::Create("shown").AddComponent<FocusRecorder>();
    ASSERT_TRUE(app.Frame());
    // The first window is the portrait window fitted to the display (the
    // dummy driver's has no frame around windows).
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    const engine::WindowFit::Rect first =
        engine::WindowFit::First(540, 960, {usable.x, usable.y, usable.w, usable.h}, {});

    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&minimised);
    ASSERT_TRUE(app.Frame());
    EXPECT_FALSE(app.hasFocus());

    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    EXPECT_FALSE(app.Frame()) << "the close button ends the loop";
    app.Shutdown();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"shown.blur", "shown.quit"}));

    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.Path()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(engine::WindowPlacement::kWidthKey), first.w);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(engine::WindowPlacement::kHeightKey), first.h);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(engine::WindowPlacement::kYKey), first.y);
    engine::PlayerPrefs::Close();
}
}  // namespace

// A window's frame time as the game steps it (and a recording stores it).
TEST(FrameDurationTest, NearTheTargetIsTheTargetAndOtherwiseATenthOfAMillisecond)
{
    struct Case
    {
        double measured;
        double target;
        double stepped;
    };
    constexpr double P = 1.0 / 60.0;
    const Case cases[] = {
        {P, P, P},
        {0.0160, P, P},  // vsync jitter
        {0.0182, P, P},
        {0.0185, P, 0.0185},  // past the 10 %: a slow frame counts as it was
        {0.0149, P, 0.0149},
        {0.03337, P, 0.0334},
        {0.00694, 1.0 / 144.0, 1.0 / 144.0},
        {0.002349, 0.0, 0.0023},  // uncapped: no target
        {0.0, P, 0.0001},         // never a frame of no time
        {2.5, P, 2.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::Application::SnapFrameDuration(c.measured, c.target), c.stepped, 1e-12)
            << c.measured << " against " << c.target;
    // Exactly the target, so a steady display repeats one value bit for bit.
    EXPECT_EQ(engine::Application::SnapFrameDuration(0.0171, P), P);
}

// The app around the engine: focus changes and quitting reach the components.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace
{
std::vector<std::string> g_calls;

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
    hidden.SetActive(false);
    app.Frame();

    app.SetFocus(false);
    app.SetFocus(false);  // no change: no second call
    app.Frame();
    app.SetFocus(true);
    EXPECT_FALSE(app.Frame());  // the third frame was the last one asked for
    EXPECT_EQ(g_calls, (std::vector<std::string>{"shown.blur", "shown.focus"}));

    g_calls.clear();
    app.Shutdown();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "shown.quit"), 1);
    EXPECT_NE(testsupport::ReadBytes(dir.File("tailhop.log")).find("stopped after 3 frames"),
              std::string::npos);
}

}  // namespace

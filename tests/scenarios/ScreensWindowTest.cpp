// The game in a real window under Xvfb, clicked through the consent question
// and the menu's Play, then one slingshot drag that lands (the script in
// window/ does the driving and the checks). Skipped where Xvfb, xdotool,
// imagemagick or sqlite3 are missing. Its X screenshots go to
// screens-window-shots/ in the build directory.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "support/OutputDir.h"

namespace
{

// Runs one window script of tests/scenarios/window/ on the game, its X
// pictures in `shots`/ of the build directory and its output beside them.
void RunWindowScript(const std::string& name, const std::string& shots)
{
    const std::filesystem::path script =
        std::filesystem::path(TAILHOP_SOURCE_DIR) / "tests/scenarios/window" / name;
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    const auto out = testsupport::OutputDir(shots);
    const std::string log = out.string() + ".log";
    const std::string cmd =
        script.string() + " " + TAILHOP_BINARY + " " + out.string() + " > " + log + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    if (code == 77)
        GTEST_SKIP() << "a tool for the window test is missing";
    EXPECT_EQ(code, 0) << "see " << log;
    std::cout << "window pictures in " << out.string() << "\n";
}

TEST(ScreensWindow, ConsentMenuAndAJumpByMouseInARealWindow)
{
    RunWindowScript("run-window-test.sh", "screens-window-shots");
}

// A fresh installation through the guided run and the spotlight, by mouse;
// checked by the saved data.
TEST(ScreensWindow, TheFirstSessionsTutorialByMouseInARealWindow)
{
    RunWindowScript("run-tutorial-window-test.sh", "tutorial-window-shots");
}

// Under a window manager: the window reopens where it was left and fits the
// screen (the script in window/ launches it several times on several screens).
TEST(ScreensWindow, TheWindowKeepsItsPlaceOverLaunchesAndFitsTheScreen)
{
    RunWindowScript("run-window-place-test.sh", "window-place");
}

// A play script and the autoplay bot in a real window, the bot's draw calls
// written as it plays.
TEST(ScreensWindow, AScriptAndTheBotPlayInARealWindow)
{
    RunWindowScript("run-scripted-window-test.sh", "scripted-window-shots");
}

}  // namespace

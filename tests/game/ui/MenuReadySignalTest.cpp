// The start-up signal: it comes when the first screen is up and a tap on it
// works at once, names that screen, and comes once per process.
#include <string>

#include "ScreensScene.h"
#include "engine/core/Log.h"
#include "game/ui/MenuReadySignal.h"

namespace
{
using screens_test::Saved;
using screens_test::ScreensScene;

struct FirstScreenCase
{
    bool consentAsked;
    const char* panel;
    const char* button;
    const char* panelAfterTap;
};

class MenuReadySignalTest : public ScreensScene
{
protected:
    // Frames from the start-up scene until the signal; -1 when it never came.
    int FramesUntilSignal()
    {
        for (int frame = 0; frame < 120; ++frame)
        {
            if (game::MenuReadySignal::Raised())
                return frame;
            Step(1);
        }
        return -1;
    }

    void Check(const FirstScreenCase& c)
    {
        Saved saved;
        saved.consentAsked = c.consentAsked;
        Open(saved, platform::AdFillMode::Fill, /*startup=*/true);
        // The harness's own first scene may have given it: count from the start-up scene.
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Startup");
        game::MenuReadySignal::Reset();
        engine::Log::ClearHistory();
        ASSERT_GT(FramesUntilSignal(), 0);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GameScene");
        EXPECT_EQ(engine::Log::Count("Menu shown and taking taps after "), 1u);
        EXPECT_TRUE(engine::Log::Contains(std::string(" ms (") + c.panel + ")"));
        EXPECT_EQ(ActivePanel(), c.panel);
        // The very next frame takes the tap.
        Tap(c.button);
        EXPECT_EQ(ActivePanel(), c.panelAfterTap);
        // Back to the menu rebuilds the scene; the start-up has been told already.
        engine::SceneManager::LoadScene("Menu");
        Seconds(1.0f);
        EXPECT_EQ(engine::Log::Count("Menu shown and taking taps after "), 1u);
    }
};

TEST_F(MenuReadySignalTest, ComesWhenTheMainMenuTakesATap)
{
    Check({true, "Main_menu_panel", "SkinsButton", "Skins_panel"});
}

TEST_F(MenuReadySignalTest, ComesWhenTheConsentQuestionOfAFreshInstallationTakesATap)
{
    Check({false, "GDPR_panel", "ConsentAgreeButton", "Main_menu_panel"});
}

}  // namespace

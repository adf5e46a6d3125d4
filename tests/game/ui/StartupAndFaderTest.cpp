// The start-up scene's percentage and the fader's curve.
#include <string>
#include <vector>

#include "ScreensScene.h"
#include "engine/ui/Text.h"
#include "game/core/Fader.h"
#include "game/core/Initiate.h"
#include "game/core/SplashScreen.h"
#include "support/EngineFixture.h"

namespace
{
using screens_test::ScreensScene;

// Reads the percentage after the frame's routines, as it is drawn.
class PercentRecorder : public engine::Component
{
public:
    // Points at the test's own list, which must be set before the recorder's first frame.
    std::vector<std::string>* seen = nullptr;
    void LateUpdate() override
    {
        const std::string& now = GetComponent<engine::Text>()->text();
        // Records changes only, so a percentage held for several frames gives one entry and the
        // list shows the order of values.
        if (seen->empty() || seen->back() != now)
            seen->push_back(now);
    }
};

TEST_F(ScreensScene, TheStartupSceneShowsTheRealPercentageFromZeroToAHundred)
{
    // Two frames have already run when Open returns, so the text must still read 0% when the
    // recorder is attached.
    Open({}, platform::AdFillMode::Fill, /*startup=*/true);
    std::vector<std::string> seen;
    engine::GameObject* percent = engine::GameObject::Find("LoadPercent");
    ASSERT_NE(percent, nullptr);
    percent->AddComponent<PercentRecorder>().seen = &seen;
    // The limit of 30 frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 30 && engine::SceneManager::GetActiveScene().name() == "Startup"; ++i)
        Step(1);
    // Two slices in this scene: 0, half, all.
    EXPECT_EQ(seen, (std::vector<std::string>{"0%", "50%", "100%"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GameScene");
    Step(1);
    EXPECT_EQ(ActivePanel(), "Main_menu_panel");
}

TEST(SplashScreenText, PercentOfTheLoadersFractionWithoutDecimals)
{
    EXPECT_EQ(game::SplashScreen::PercentText(0.0f), "0%");
    // The fraction counts against 0.9, not 1: 0.45 / 0.9 is 50%, 0.3 / 0.9 is 33%, and anything
    // past 0.9 stays at 100%.
    EXPECT_EQ(game::SplashScreen::PercentText(0.45f), "50%");
    EXPECT_EQ(game::SplashScreen::PercentText(0.3f), "33%");
    EXPECT_EQ(game::SplashScreen::PercentText(0.9f), "100%");
    EXPECT_EQ(game::SplashScreen::PercentText(1.0f), "100%");
}

class FaderTest : public testsupport::EngineFixture
{
};

TEST_F(FaderTest, EachPassMovesAFifteenthOfTheWayAndThe35thReachesOne)
{
    game::Fader& fader = game::Initiate::Fade("Nowhere", engine::Color::black(), 4.0f);
    EXPECT_TRUE(fader.start);
    EXPECT_EQ(fader.gameObject().name(), "Fader");
    const float dt = 1.0f / 60.0f;
    float expected = 0.0f;
    for (int pass = 1; pass <= 34; ++pass)
    {
        // The fifteenth is Fade's 4.0 times the 1/60 s step. Aiming at 1.1 lets alpha pass one:
        // about 0.995 after 34 passes, 1.002 after 35.
        expected += (1.1f - expected) / 15.0f;
        fader.Pass(dt);
        ASSERT_NEAR(fader.alpha, expected, 1e-5f) << pass;
    }
    EXPECT_LT(fader.alpha, 1.0f);
    fader.Pass(dt);
    EXPECT_GE(fader.alpha, 1.0f);
}

TEST_F(FaderTest, FadesOutAfterTheNewSceneLoadsAndRemovesItself)
{
    engine::SceneManager::AddToBuild("Empty", [](std::vector<engine::SceneSlice>&) {});
    game::Fader& fader = game::Initiate::Fade("Empty", engine::Color::black(), 4.0f);
    Frames(1);
    for (int i = 0; i < 35; ++i) fader.Pass(1.0f / 60.0f);
    Frames(1);  // the load happens at the end of the frame
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Empty");
    ASSERT_NE(engine::GameObject::Find("Fader"), nullptr) << "the fader survives the scene change";
    EXPECT_TRUE(fader.isFadeIn);
    int passes = 0;
    // The object is looked up before each pass because the fader removes itself, and the count
    // stops a fade that never ends.
    while (engine::GameObject::Find("Fader") && passes < 200)
    {
        fader.Pass(1.0f / 60.0f);
        ++passes;
        if (fader.alpha <= 0.0f)
            break;
    }
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Fader"), nullptr);
    EXPECT_GT(passes, 10);
}

}  // namespace

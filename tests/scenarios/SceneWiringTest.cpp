// Every link a component of the game scene needs is stated where the builder
// makes it and checked when the build ends: the whole scene builds with none
// missing, and a link taken out is one error line naming the builder's file
// and line, and a harness that is not ok, so every scene test fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScreensRealScene.h"
#include "engine/core/Log.h"
#include "game/scene/Harness.h"
#include "game/scene/SceneWiring.h"

namespace
{

class SceneWiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir_ = screens_real::FreshDir("wiring-" + testsupport::CurrentTestName());
    }
    void TearDown() override
    {
        harness_.reset();
        game::SceneWiring::DropForTest("");
        std::filesystem::remove_all(dir_);
    }
    void Open(bool startupScene = false)
    {
        engine::Log::ClearHistory();
        game::HarnessOptions options;
        options.dataDir = dir_.string();
        options.startupScene = startupScene;
        harness_ = std::make_unique<game::Harness>(options);
    }
    static std::size_t WiringLines() { return engine::Log::Count("scene wiring:"); }

    std::filesystem::path dir_;
    std::unique_ptr<game::Harness> harness_;
};

TEST_F(SceneWiringTest, TheStartupAndTheGameSceneBuildWithEveryLink)
{
    for (bool startup : {true, false})
    {
        Open(startup);
        EXPECT_TRUE(harness_->ok()) << (startup ? "start-up scene" : "game scene");
        EXPECT_EQ(game::SceneWiring::brokenCount(), 0);
        EXPECT_EQ(WiringLines(), 0u);
        harness_.reset();
    }
}

// A link of each builder, as its WIRING_NEED states it, and the file that states it.
struct DroppedLink
{
    const char* name;
    const char* link;
    const char* file;
};

class SceneWiringDropped : public SceneWiringTest, public ::testing::WithParamInterface<DroppedLink>
{
};

TEST_P(SceneWiringDropped, ALinkTakenOutIsOneErrorLineWithItsPlaceAndTheSceneIsBroken)
{
    game::SceneWiring::DropForTest(GetParam().link);
    Open();
    EXPECT_FALSE(harness_->ok());
    EXPECT_EQ(game::SceneWiring::brokenCount(), 1);
    ASSERT_EQ(WiringLines(), 1u);
    std::string line;
    for (const std::string& l : engine::Log::History())
        if (l.find("scene wiring:") != std::string::npos)
            line = l;
    EXPECT_NE(line.find(std::string(GetParam().file) + ":"), std::string::npos) << line;
    EXPECT_NE(line.find(std::string("scene wiring: ") + GetParam().link + " is missing"),
              std::string::npos)
        << line;
}

INSTANTIATE_TEST_SUITE_P(
    Builders, SceneWiringDropped,
    ::testing::Values(
        DroppedLink{"PauseMenu", "pause.pauseMenuGroup", "src/game/ui/UiPrefabs.cpp"},
        DroppedLink{"TutorialFinger", "hand.canvas", "src/game/tutorial/TutorialPrefabs.cpp"},
        DroppedLink{"ShareButton", "like.shareButton", "src/game/services/OutwardPrefabs.cpp"},
        DroppedLink{"PriceTag", "tag.priceText", "src/game/meta/SkinsPrefabs.cpp"},
        DroppedLink{"CameraLoseArea", "script.LooseArea", "src/game/camera/CameraPrefabs.cpp"},
        DroppedLink{"RewardShowerTarget", "gemIcon", "src/game/meta/RewardPrefabs.cpp"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

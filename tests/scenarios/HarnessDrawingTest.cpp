// A harness that plays without drawing every frame still pictures the frame
// it is asked for exactly as a drawing one does.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "game/scene/Harness.h"
#include "support/TempDir.h"

namespace
{

std::vector<std::uint8_t> PictureAfter(int frames, bool drawEveryFrame, int& drawnRenderers)
{
    const std::filesystem::path dir = testsupport::UniqueDir("draw");
    EXPECT_FALSE(dir.empty());
    game::HarnessOptions options;
    options.dataDir = dir.string();
    options.drawEveryFrame = drawEveryFrame;
    std::vector<std::uint8_t> rgba;
    {
        game::Harness harness(options);
        EXPECT_TRUE(harness.ok());
        harness.Step(frames);
        engine::Application& app = engine::Application::Instance();
        drawnRenderers = app.renderer()->drawnRenderers();
        const auto shot = dir / "shot.png";
        EXPECT_TRUE(harness.Screenshot(shot.string()));
        EXPECT_TRUE(app.display()->ReadPixels(rgba));
    }
    std::filesystem::remove_all(dir);
    return rgba;
}

TEST(HarnessDrawing, UndrawnFramesStillGiveTheSamePicture)
{
    int drawnWhilePlaying = 0;
    int drawnWhileSkipping = 0;
    const auto drawn = PictureAfter(90, true, drawnWhilePlaying);
    const auto skipped = PictureAfter(90, false, drawnWhileSkipping);
    EXPECT_GT(drawnWhilePlaying, 0);
    EXPECT_EQ(drawnWhileSkipping, 0);  // nothing was drawn until the picture was asked for
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn == skipped);
}

}  // namespace

// The game reads a picture's pixels only when it is needed: the menu is up
// having read only what its first frame shows; a game that draws every frame
// (a window) reads in the frames after only the art marked to be read ahead
// (the failure flash, first shown in the middle of play), and the rest when a
// screen first shows it; a headless game that only plays reads nothing, and a
// screenshot reads only what it shows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ScreensRealScene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "game/ui/MenuReadySignal.h"

namespace
{

// The loaded sprites that have reached the drawing device (their pixels were
// read), and those that still hold pixels in memory.
struct ArtState
{
    std::set<std::string> uploaded;
    std::set<std::string> holdingPixels;
    int loaded = 0;
};

ArtState Art()
{
    ArtState s;
    engine::SpriteLibrary::Instance().ForEachLoaded(
        [&](const std::string& name, const engine::Sprite& sprite)
        {
            ++s.loaded;
            if (sprite.texture()->version() > 0)
                s.uploaded.insert(name);
            if (sprite.texture()->holdsPixels())
                s.holdingPixels.insert(name);
        });
    return s;
}

class ArtOnDemandTest : public screens_real::RealScene
{
protected:
    void LaunchToTheMenu(bool drawEveryFrame)
    {
        game::MenuReadySignal::Reset();
        NewData(drawEveryFrame ? "art-drawn" : "art-played", true);
        game::HarnessOptions options;
        options.drawEveryFrame = drawEveryFrame;
        Launch(options);
        ASSERT_TRUE(harness_->RunUntil([] { return game::MenuReadySignal::Raised(); }, 5.0f));
    }
};

TEST_F(ArtOnDemandTest, HiddenArtIsReadAfterTheMenuIsUpOrNotAtAll)
{
    // Playing without drawing: nothing read; a picture of the menu reads
    // what the menu shows.
    LaunchToTheMenu(false);
    EXPECT_TRUE(Art().uploaded.empty());
    ASSERT_TRUE(harness_->Screenshot((dir_ / "menu.png").string()));
    const ArtState pictured = Art();
    EXPECT_TRUE(pictured.uploaded.count("bg_sky"));
    EXPECT_TRUE(pictured.uploaded.count("cat_01_preview"));  // the chosen cat, at the house
    EXPECT_FALSE(pictured.uploaded.count("cat_02_preview"));
    EXPECT_FALSE(pictured.uploaded.count("failure_flash"));
    harness_->Step(60);
    EXPECT_EQ(Art().uploaded, pictured.uploaded);

    // Drawing every frame: the menu's first frame read exactly that; a
    // second later the failure flash is on the device too, the shop's
    // previews are not, and no pixels are left in memory.
    LaunchToTheMenu(true);
    EXPECT_EQ(Art().uploaded, pictured.uploaded);
    harness_->Step(60);
    ArtState later = Art();
    std::set<std::string> expected = pictured.uploaded;
    expected.insert("failure_flash");
    EXPECT_EQ(later.uploaded, expected);
    EXPECT_LT(static_cast<int>(later.uploaded.size()), later.loaded);
    EXPECT_TRUE(later.holdingPixels.empty());

    // The shop's previews are read when the shop first shows them.
    Tap("SkinsButton");
    harness_->Step(60);
    later = Art();
    EXPECT_TRUE(later.uploaded.count("cat_02_preview"));
    EXPECT_TRUE(later.holdingPixels.empty());
}

}  // namespace

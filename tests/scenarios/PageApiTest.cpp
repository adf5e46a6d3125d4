// What the browser page asks the running game: the answers the page's touch
// tests steer by, from the real scene (the same code runs in the browser).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScreensRealScene.h"
#include "game/scene/Harness.h"
#include "game/scene/PageApi.h"

namespace
{
using game::PageApi;
using nlohmann::json;

class PageApiScene : public screens_real::RealScene
{
};

TEST_F(PageApiScene, FindsShownObjectsPlansAJumpInARunAndNoneInTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(NewData("page-api", true));
    ASSERT_NO_FATAL_FAILURE(Launch());
    game::Harness& harness = *harness_;
    harness.RunSeconds(1.5f);

    const json play = json::parse(PageApi::ObjectCentre("PlayButton"));
    ASSERT_TRUE(play["found"]);
    engine::Vector2 centre;
    ASSERT_TRUE(game::Harness::ScreenCentre(*game::Harness::FindActive("PlayButton"), centre));
    EXPECT_FLOAT_EQ(play["x"].get<float>(), centre.x);
    EXPECT_FLOAT_EQ(play["y"].get<float>(), centre.y);
    EXPECT_FALSE(json::parse(PageApi::ObjectCentre("NoSuchButton"))["found"]);
    EXPECT_FALSE(json::parse(PageApi::PlanJump())["ok"]) << "no jump from the menu";
    EXPECT_EQ(json::parse(PageApi::State())["state"], "Menu");

    ASSERT_TRUE(harness.Tap("PlayButton"));
    ASSERT_TRUE(harness.RunUntil([] { return json::parse(PageApi::PlanJump())["ok"]; }, 5.0f));
    const json plan = json::parse(PageApi::PlanJump());
    // The drag the page performs: a real pull from a touch on the screen.
    EXPECT_NE(plan["start"]["x"], plan["end"]["x"]);
    EXPECT_GT(plan["start"]["y"].get<float>(), 0.0f);
    const json miss = json::parse(PageApi::PlanJump(true));
    ASSERT_TRUE(miss["ok"]);
    EXPECT_NE(miss["end"], plan["end"]) << "a miss is another drag";
}

}  // namespace

// The bot on the real game scene, headless: whole runs from the menu's Play
// button to the declined continue offer, and pictures of the course.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "SeededScene.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/scene/Harness.h"
#include "game/scene/ScriptRunner.h"
#include "game/world/AutoplayBot.h"
#include "game/world/AutoplayCommands.h"
#include "game/world/AutoplaySession.h"
#include "game/world/Ground.h"
#include "game/world/Item.h"
#include "game/world/ItemsManager.h"
#include "game/world/NewGroundParameter.h"
#include "game/world/Spawner.h"
#include "support/OutputDir.h"
#include "support/TempDir.h"

namespace
{
using game::GameManager;
using game::GameState;

// Plays the real game scene headless through the autoplay bot and checks the course it meets. The
// fixture launches the scene and lets five frames pass, so the tests start with a cat and a
// spawner in place. One test gives whole runs to an autoplay session and measures the poles as
// they are placed. The other two first play a session of zero runs, then drive a script runner
// whose jump and miss commands share one bot. They read the results from the state dump or save
// them as pictures.
class CourseOnTheGameScene : public scenetest::SeededScene
{
protected:
    void SetUp() override
    {
        // A fatal assertion inside a called function returns only from that function, so without
        // this wrapper the set-up would carry on with a scene that failed to start.
        ASSERT_NO_FATAL_FAILURE(SeededScene::SetUp());
        ASSERT_NO_FATAL_FAILURE(Launch(11));
        harness->Step(5);
        // A scene whose cat or spawner is not wired fails here, not in a later crash.
        ASSERT_NE(GameManager::Cat(), nullptr) << "the game scene has no cat";
        ASSERT_NE(GameManager::Spawner(), nullptr) << "the game scene has no spawner";
    }
};

// Turns a pole's width back into its index in WidthVariants, the form in which the difficulty rows
// give their limits. The widths are floats, so a match within 0.001 counts.
int WidthIndexOf(const game::Ground& g)
{
    for (int i = 0; i < 6; ++i)
        if (std::fabs(game::Ground::WidthVariants[static_cast<std::size_t>(i)] - g.Width()) < 1e-3f)
            return i;
    // No variant matches. In the caller, -1 lies below any row's minimum index of 0 or more, so
    // the pole counts as outside.
    return -1;
}

// The long version (100 landings over 20 runs, into the difficult table)
// runs on a small scene in tests/game/world; here two short runs go through
// the real menu, HUD and continue offer.
TEST_F(CourseOnTheGameScene, SkillOneRunsFromPlayToTheDeclinedOffer)
{
    game::AutoplayOptions options;
    options.runs = 2;
    options.landingsPerRun = 3;
    game::AutoplaySession session(*harness, options);
    // Both counters are captured by reference and filled while Play runs, so the callback has to
    // be set before that call.
    int placed = 0;
    int outside = 0;
    session.SetPolePlaced(
        [&](const game::Ground& previous, const game::Ground& pole, int games, int jump)
        {
            // The number of played games picks the table, and the jump number picks the row within
            // it.
            const auto& row =
                game::NewGroundParameter::RowFor(game::NewGroundParameter::TableFor(games), jump);
            const float dx = pole.transform().position().x - previous.transform().position().x;
            const float dy = pole.transform().position().y - previous.transform().position().y;
            const int w = WidthIndexOf(pole);
            // The range factors can only widen the allowed height band. With heights -0.5 to 0.5
            // and an upperLimitRange of 0.4, reachUp is 0.5 - 2.5 * 0.6 = -1.0, so the lower bound
            // drops from -0.5 to -1.0. With both factors at 1, the band is just minHeight to
            // maxHeight.
            const float reachDown = row.minHeight + 2.5f * (1.0f - row.lowerLimitRange);
            const float reachUp = row.maxHeight - 2.5f * (1.0f - row.upperLimitRange);
            // The 0.001 on each limit absorbs float rounding in the position differences, so a
            // pole placed exactly on a limit still passes.
            const bool inside = w >= row.minWidthIndex && w <= row.maxWidthIndex &&
                                dx >= 2.7f - 1e-3f && dx <= 3.25f + 1e-3f &&
                                dy >= std::min(row.minHeight, reachUp) - 1e-3f &&
                                dy <= std::max(row.maxHeight, reachDown) + 1e-3f;
            ++placed;
            outside += !inside;
        });
    const game::AutoplaySummary s = session.Play();
    // Goes into the test report, so the run's numbers are kept even when the test passes.
    RecordProperty("summary", s.ToJson());
    EXPECT_EQ(s.runs, 2);
    // Two runs of three landings each.
    EXPECT_EQ(s.landings, 6) << s.ToJson();
    EXPECT_EQ(s.collapses, 2) << s.ToJson();
    EXPECT_EQ(GameManager::Player()->PlayedGames(), 2);
    EXPECT_EQ(GameManager::State(), GameState::Menu);
    // Two poles at each run's set-up and one per landing: 2 * 2 + 6 = 10. This also proves the
    // callback ran; without it, zero poles outside would mean nothing.
    EXPECT_EQ(placed, 2 * s.runs + s.landings);
    EXPECT_EQ(outside, 0);
}

}  // namespace

namespace
{
TEST_F(CourseOnTheGameScene, ScriptJumpsAndMissesAndTheDumpShowsTheCourse)
{
    game::AutoplayOptions none;
    none.runs = 0;
    game::AutoplaySession(*harness, none).Play();  // marks the tutorial done, reloads the scene
    game::ScriptRunner runner(*harness);
    game::AddAutoplayCommands(runner, *harness, std::make_shared<game::AutoplayBot>(1.0f, 2));
    // The commands run in order, and a non-zero result means one of them failed. The jumps must
    // wait for the Running state, since a jump is refused outside a live run.
    ASSERT_EQ(
        runner.RunText(
            "tap ConsentDisagreeButton\nframes 60\ntap PlayButton\nuntil Running 5\njump\njump\n"),
        0)
        << runner.error();
    EXPECT_EQ(GameManager::Player()->JumpNumber(), 2);
    const nlohmann::json dump = harness->Dump();
    // Fatal, because the checks below index the first pole.
    ASSERT_EQ(dump["poles"].size(), 3u);
    for (const char* key : {"x", "y", "width", "sensorWidth", "isFirst", "wasReached",
                            "isCloseToDestroy", "destructionDeltaTime", "platform"})
        EXPECT_TRUE(dump["poles"][0].contains(key)) << key;
    EXPECT_TRUE(dump["poles"][0]["wasReached"].get<bool>());
    EXPECT_GT(dump["poles"][0]["destructionDeltaTime"].get<float>(), 0.0f);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(dump["poles"][0]["platform"].get<std::string>().rfind("platform_", 0), 0u);
    // The run's own numbers, read where the game keeps them.
    EXPECT_EQ(dump["state"], "Running");
    EXPECT_FLOAT_EQ(dump["timeScale"].get<float>(), 1.0f);
    EXPECT_EQ(dump["jumpNumber"], 2);
    EXPECT_EQ(dump["score"], GameManager::Player()->CurrentScore());
    // Two landings give at least a point each, and a perfect one gives more.
    EXPECT_GE(dump["score"].get<int>(), 2);
    EXPECT_EQ(dump["diamonds"], GameManager::Player()->Diamonds());
    EXPECT_EQ(dump["savedDiamonds"], game::SharedData::Diamonds());
    EXPECT_EQ(dump["bestScore"], game::SharedData::BestScore());
    EXPECT_EQ(dump["playedGames"], GameManager::Player()->PlayedGames());
    EXPECT_FALSE(dump["usedContinue"].get<bool>());
    EXPECT_FALSE(dump["isInTutorial"].get<bool>());
    // Five at the first run's set-up (two new poles, each counted twice), one per landing.
    EXPECT_EQ(dump["spawner"]["polesSpawned"], 7);
    EXPECT_EQ(dump["items"].size(), 5u);
    std::set<std::string> kinds;
    for (const auto& item : dump["items"])
    {
        for (const char* key : {"kind", "x", "y", "active", "wasReached"})
            EXPECT_TRUE(item.contains(key)) << key;
        kinds.insert(item["kind"].get<std::string>());
    }
    // Five items and five different kinds together mean exactly one of each.
    EXPECT_EQ(kinds, (std::set<std::string>{"AimLine", "Diamond", "FreezeRotation", "TimeDown",
                                            "TimeUp"}));
    for (const char* key : {"destructionTime", "lineFraction", "freezeRotation", "lastActive"})
        EXPECT_TRUE(dump["itemsManager"].contains(key)) << key;
    EXPECT_FLOAT_EQ(dump["itemsManager"]["lineFraction"].get<float>(), 0.7f);
    EXPECT_EQ(dump["spawner"]["queue"].size(), 8u) << "two of the ten entries taken";
    EXPECT_FALSE(dump["camera"]["isWorking"].get<bool>());

    ASSERT_EQ(runner.RunText("miss\n"), 0) << runner.error();
    // The count moves on a landing, not on a launch, so a miss leaves it at 2.
    EXPECT_EQ(GameManager::Player()->JumpNumber(), 2);
    EXPECT_NE(GameManager::State(), GameState::Running);
    EXPECT_NE(runner.RunText("jump\n"), 0) << "no jump once the run has failed";
}
// Pictures of the course to look at: a held aim after a launch (0.7 of the arc
// drawn), the flight towards a diamond on that arc, and a pole collapsing.
TEST_F(CourseOnTheGameScene, ShotsOfAnAimAFlightToADiamondAndACollapse)
{
    game::AutoplayOptions none;
    none.runs = 0;
    game::AutoplaySession(*harness, none).Play();
    game::ScriptRunner runner(*harness);
    // Held here as well as by the commands, because the test plans its second jump directly.
    auto bot = std::make_shared<game::AutoplayBot>(1.0f, 2);
    game::AddAutoplayCommands(runner, *harness, bot);
    ASSERT_EQ(runner.RunText(
                  "tap ConsentDisagreeButton\nframes 60\ntap PlayButton\nuntil Running 5\njump\n"),
              0)
        << runner.error();
    const std::filesystem::path shots = testsupport::OutputDir("scene-shots");

    game::AutoplayDrag drag;
    ASSERT_TRUE(bot->PlanJump(drag));
    // Leaves the finger down, so the sling stays in its aim until Up releases it below.
    game::AutoplayBot::HoldAim(game::AutoplayBot::FingerOf(*harness), drag);
    const game::Slingshot& sling = *GameManager::Cat()->Slingshot();
    ASSERT_TRUE(sling.isAiming);
    EXPECT_FLOAT_EQ(GameManager::ItemsManager()->PredictTrajectoryLinePointsMultiplier(), 0.7f);
    const engine::LineRenderer& line = *sling.lineRenderer;
    // Keeps the index of the last point but one valid when the diamond is placed there.
    ASSERT_GE(line.positionCount(), 6);
    EXPECT_TRUE(harness->Screenshot((shots / "course_aim.png").string()));

    // The diamond waits near the end of the drawn arc; the cat flies towards it.
    engine::GameObject& diamond = *GameManager::Spawner()->diamond;
    auto* item = diamond.GetComponent<game::Item>();
    item->Appear();
    diamond.transform().SetPosition(line.GetPosition(line.positionCount() - 2));
    harness->Up();
    harness->RunSeconds(0.2f);
    // The picture needs the diamond still waiting ahead of the cat.
    EXPECT_FALSE(item->WasReached());
    EXPECT_TRUE(harness->Screenshot((shots / "course_flight_diamond.png").string()));

    // The script's jump made the count 1, so 2 marks this landing. Only then is the current ground
    // the pole just landed on.
    ASSERT_TRUE(harness->RunUntil([] { return GameManager::Player()->JumpNumber() == 2; }, 4.0f));
    ASSERT_TRUE(harness->RunUntil([] { return !GameManager::CameraScript()->IsWorking(); }, 3.0f));
    game::Ground* landed = GameManager::Spawner()->GetCurrentGround();
    // Waits for the countdown to be in its closing stretch, which is why the fall is then given
    // only one second to begin.
    ASSERT_TRUE(harness->RunUntil(
        [&] { return landed->DestructionDeltaTime() > 0.0f && landed->IsCloseToDestroy(); },
        10.0f));
    ASSERT_TRUE(harness->RunUntil([] { return GameManager::Cat()->IsFalling(); }, 1.0f));
    // Lets the collapse get under way, so the picture shows it in motion.
    harness->RunSeconds(0.2f);
    EXPECT_TRUE(harness->Screenshot((shots / "course_collapse.png").string()));
}

}  // namespace

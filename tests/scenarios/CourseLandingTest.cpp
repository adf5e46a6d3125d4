// What a landing does to the flight's pick-up and to the view, on the real
// game scene, headless: a diamond collected late in a flight still reaches
// the counter, and the post-landing pan is one smooth move to the framing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SeededScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/scene/Harness.h"
#include "game/ui/GemCount.h"
#include "game/world/AutoplayBot.h"
#include "game/world/AutoplaySession.h"
#include "game/world/Ground.h"
#include "game/world/Item.h"
#include "game/world/Spawner.h"
#include "support/TempDir.h"

namespace
{
using game::GameManager;
using game::GameState;

// The counter's pop ("AddGem") is its second layer's state.
bool CounterPops()
{
    const game::GemCount* gems = GameManager::GemCount();
    if (!gems || !gems->gemAnimator || gems->gemAnimator->layerCount() < 2)
        return false;
    return gems->gemAnimator->GetCurrentAnimatorStateInfo(1).IsName("AddGem");
}

class LandingOnTheGameScene : public scenetest::SeededScene
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SeededScene::SetUp());
        ASSERT_NO_FATAL_FAILURE(Launch(5));
        game::AutoplayOptions none;
        none.runs = 0;
        game::AutoplaySession(*harness, none).Play();  // the tutorial marked done
        harness->Tap("ConsentDisagreeButton");
        harness->Step(60);
        ASSERT_TRUE(harness->Tap("PlayButton"));
        ASSERT_TRUE(
            harness->RunUntil([] { return GameManager::State() == GameState::Running; }, 5.0f));
    }
    // Aims the bot's next jump and holds it: the drawn arc is on screen.
    game::AutoplayDrag HoldAim()
    {
        game::AutoplayDrag drag;
        EXPECT_TRUE(harness->RunUntil(&game::AutoplayBot::ReadyToJump, 3.0f));
        EXPECT_TRUE(bot.PlanJump(drag));
        game::AutoplayBot::HoldAim(game::AutoplayBot::FingerOf(*harness), drag);
        return drag;
    }

    game::AutoplayBot bot{1.0f, 3};
};

// Late in the flight, so the next landing's clean-up comes while the 0.7 s
// pick-up is still flying to the counter.
TEST_F(LandingOnTheGameScene, ADiamondCollectedLateInTheFlightReachesTheCounter)
{
    // Jump until the spawner shows the diamond on the next flight.
    game::Spawner& spawner = *GameManager::Spawner();
    engine::GameObject& diamond = *spawner.diamond;
    const auto shown = [&]
    {
        const auto& items = spawner.LastItems();
        return std::find(items.begin(), items.end(), &diamond) != items.end();
    };
    for (int jump = 0; jump < 30 && !shown(); ++jump)
        ASSERT_NE(bot.Jump(*harness), game::AutoplayBot::Outcome::Fell);
    ASSERT_TRUE(shown());
    const game::AutoplayDrag drag = HoldAim();
    // Moved to just above where the feet come down on the next pole.
    const float poleTop = spawner.GetNextGround()->transform().position().y;
    auto* item = diamond.GetComponent<game::Item>();
    diamond.transform().SetPosition({drag.predictedX, poleTop + 0.4f, 0.0f});
    const int jumps = GameManager::Player()->JumpNumber();
    const int saved = GameManager::Player()->Diamonds();
    harness->Up();

    int collectedAt = -1;
    int landedAt = -1;
    int pops = 0;
    bool popping = false;
    for (int frame = 0; frame < 4 * 60; ++frame)
    {
        harness->Step(1);
        if (collectedAt < 0 && item->WasReached())
            collectedAt = frame;
        if (landedAt < 0 && GameManager::Player()->JumpNumber() > jumps)
            landedAt = frame;
        const bool pop = CounterPops();
        {
            auto info = item->ItemAnimator()->GetCurrentAnimatorStateInfo(0);
            printf("f%d %s %.2f reached %d pop %d j %d\n", frame,
                   info.name ? info.name->c_str() : "-", info.normalizedTime, item->WasReached(),
                   pop, GameManager::Player()->JumpNumber());
        }
        pops += pop && !popping;
        popping = pop;
    }
    ASSERT_GE(collectedAt, 0) << "the cat flies through the diamond";
    ASSERT_GE(landedAt, 0);
    // The clean-up 0.2 s after the landing falls inside the pick-up.
    EXPECT_LT(landedAt + 12 - collectedAt, 42);
    EXPECT_EQ(pops, 1) << "the diamond's flight ends at the counter";
    EXPECT_EQ(GameManager::Player()->Diamonds(), saved + 1);
    EXPECT_FALSE(diamond.activeSelf());
    EXPECT_FALSE(item->WasReached()) << "hidden and re-armed for its next showing";
}

// A diamond still on its way when the item is shown again or a new run parks
// it: what its clip would have done still happens.
TEST_F(LandingOnTheGameScene, APickupCutShortByShowingOrParkingStillReachesTheCounter)
{
    ASSERT_EQ(bot.Jump(*harness), game::AutoplayBot::Outcome::Perfect);
    engine::GameObject& diamond = *GameManager::Spawner()->diamond;
    auto* item = diamond.GetComponent<game::Item>();
    for (const bool park : {false, true})
    {
        SCOPED_TRACE(park ? "parked by a new run" : "shown again");
        item->Appear();
        harness->Step(20);
        diamond.transform().SetPosition(GameManager::Cat()->transform().position() +
                                        engine::Vector3{0.0f, 0.1f, 0.0f});
        ASSERT_TRUE(harness->RunUntil([&] { return item->WasReached(); }, 0.5f));
        harness->Step(10);
        ASSERT_FALSE(CounterPops());
        if (park)
            item->Reset();
        else
            item->Appear();
        harness->Step(1);
        EXPECT_TRUE(CounterPops());
        EXPECT_FALSE(item->WasReached());
        EXPECT_EQ(diamond.activeSelf(), !park);
        harness->Step(30);
    }
}

// Over climbs and drops the view after each landing moves only towards the
// gameplay framing (the landed pole's height 0, the camera above it by the
// spawner's offset) and comes to rest exactly there.
TEST_F(LandingOnTheGameScene, ThePostLandingPanIsOneMoveToTheFraming)
{
    const engine::Transform& camera = GameManager::CameraScript()->transform();
    const float framing = -GameManager::Spawner()->InitialPoleYOffset;
    game::AutoplayBot::Finger finger = game::AutoplayBot::FingerOf(*harness);
    int moves = 0;
    float worstAway = 0.0f;
    float worstRest = 0.0f;
    bool inMove = false;
    float lastY = camera.position().y;
    const auto watch = [&]
    {
        const bool working = GameManager::CameraScript()->IsWorking();
        const float y = camera.position().y;
        if (inMove)
        {
            const float dy = y - lastY;
            // A step that moves the view off the framing, or away from it.
            if (dy * (framing - lastY) < 0.0f ||
                (std::fabs(framing - lastY) < 1e-5f && std::fabs(dy) > 1e-5f))
                worstAway = std::max(worstAway, std::fabs(dy));
            if (!working)
            {
                ++moves;
                worstRest = std::max(worstRest, std::fabs(y - framing));
            }
        }
        inMove = working;
        lastY = y;
    };
    finger.step = [&](int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            harness->Step(1);
            watch();
        }
    };
    finger.runUntil = [&](const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
        {
            if (done())
                return true;
            finger.step(1);
        }
        return done();
    };
    for (int jump = 0; jump < 8; ++jump)
        ASSERT_NE(bot.Jump(finger), game::AutoplayBot::Outcome::Fell) << "jump " << jump;
    EXPECT_EQ(moves, 8);
    EXPECT_LT(worstAway, 1e-4f) << "the view jolts back during the pan";
    EXPECT_LT(worstRest, 1e-4f) << "the view rests off the framing";
}

struct Climb
{
    float gap;    // from the cat's pole's right edge to the next pole
    float climb;  // the next pole's height above the cat's
};

// The tallest steps the difficulty tables draw, set up on the real course:
// the bot's arc must carry the cat's front foot over the near corner of the
// cap instead of stopping on its edge.
class TallClimbs : public LandingOnTheGameScene, public ::testing::WithParamInterface<Climb>
{
};

TEST_P(TallClimbs, TheBotLandsOnTheCap)
{
    ASSERT_TRUE(harness->RunUntil(&game::AutoplayBot::ReadyToJump, 3.0f));
    game::Spawner& spawner = *GameManager::Spawner();
    const game::Ground& from = *spawner.GetCurrentGround();
    game::Ground& next = *spawner.GetNextGround();
    const engine::Vector3 at = from.transform().position();
    next.transform().SetPosition(
        {at.x + from.Width() + GetParam().gap, at.y + GetParam().climb, at.z});
    harness->Step(1);
    EXPECT_NE(bot.Jump(*harness), game::AutoplayBot::Outcome::Fell)
        << "gap " << GetParam().gap << ", climb " << GetParam().climb << ", width " << next.Width();
}

INSTANTIATE_TEST_SUITE_P(Steps, TallClimbs,
                         ::testing::Values(Climb{1.8f, 1.84f}, Climb{2.0f, 2.15f},
                                           Climb{2.3f, 2.4f}, Climb{2.5f, 2.6f}, Climb{2.2f, 3.0f},
                                           Climb{1.8f, 3.0f}),
                         [](const auto& param)
                         {
                             const auto tenths = [](float v)
                             { return std::to_string(static_cast<int>(std::lround(v * 10.0f))); };
                             return "Gap" + tenths(param.param.gap) + "Climb" +
                                    tenths(param.param.climb);
                         });

}  // namespace

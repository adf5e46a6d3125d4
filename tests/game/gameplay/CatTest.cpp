// Landings: the edge test, perfect chains, what counts as a scored landing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/TempPrefs.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/gameplay/SlingshotObject.h"
#include "game/world/Ground.h"
#include "game/world/ItemsManager.h"
#include "game/world/Spawner.h"
#include "support/EngineFixture.h"

namespace
{
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::Cat;

// One landing offset and whether the cat falls there, with the power-up on or off.
struct EdgeCase
{
    // Distance from the pole's centre to the cat's.
    float dx;
    bool freeze;
    bool falls;
};

// ShouldFallAt is static and takes all it needs as arguments, so no engine is set up.
class EdgeTest : public ::testing::TestWithParam<EdgeCase>
{
};

// Half pole width 0.5, cat width 0.3.
TEST_P(EdgeTest, FallsFromTheEdgeOnAndBeyondThePowerUpGrace)
{
    // The limit is 0.5 without the power-up and 0.5 + 0.3 = 0.8 with it. An offset equal to the
    // limit already falls.
    EXPECT_EQ(Cat::ShouldFallAt(GetParam().dx, 0.5f, GetParam().freeze, 0.3f), GetParam().falls);
}

// Each limit is tried just below and exactly on it: 0.4999 and 0.5, then 0.7999 and 0.8. An offset
// of 0.5 appears with both settings, to show the grace at work.
INSTANTIATE_TEST_SUITE_P(Offsets, EdgeTest,
                         ::testing::Values(EdgeCase{0.0f, false, false},
                                           EdgeCase{0.4999f, false, false},
                                           EdgeCase{0.5f, false, true}, EdgeCase{0.6f, false, true},
                                           EdgeCase{0.5f, true, false},
                                           EdgeCase{0.7999f, true, false},
                                           EdgeCase{0.8f, true, true}));

// gains[i] is the score expected for offsets[i], given all the offsets before it.
struct ChainCase
{
    std::vector<float> offsets;
    std::vector<int> gains;
};

class PerfectChain : public testsupport::EngineFixture,
                     public ::testing::WithParamInterface<ChainCase>
{
};

TEST_P(PerfectChain, ScoresGrowWhilePerfectAndRestartAfterAnOrdinaryLanding)
{
    // One cat takes the whole list, since the length of the chain is kept in the cat from call to
    // call.
    auto& cat = GameObject::Create("Cat").AddComponent<Cat>();
    std::vector<int> gains;
    for (float dx : GetParam().offsets) gains.push_back(cat.ScoreGainForOffset(dx));
    EXPECT_EQ(gains, GetParam().gains);
}

// An offset up to and including 0.04 is perfect. The first one gives 2 and each further one in a
// row gives one more; any other landing gives 1 and ends the chain. In the last case 0.03 gives 2,
// 0.04 gives 3, 0.0401 gives 1, and 0.01 starts again at 2.
INSTANTIATE_TEST_SUITE_P(Landings, PerfectChain,
                         ::testing::Values(ChainCase{{0.0f, 0.0f, 0.0f}, {2, 3, 4}},
                                           ChainCase{{0.0f, 0.1f, 0.0f}, {2, 1, 2}},
                                           ChainCase{{0.04f}, {2}}, ChainCase{{0.0401f}, {1}},
                                           ChainCase{{0.03f, 0.04f, 0.0401f, 0.01f},
                                                     {2, 3, 1, 2}}));

// A cat resting above a pole whose platform is 1 wide: the pole's centre is x = 0.5.
class CatLanding : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        prefs = std::make_unique<gametest::TempPrefs>();
        engine::Engine::Instance().BeginBuild();
        auto& catObject = GameObject::Create("Cat");
        body = &catObject.AddComponent<engine::Rigidbody2D>();
        // Keeps the cat where a test puts it; the mid-air test turns gravity back on.
        body->SetGravityScale(0.0f);
        auto& skin = GameObject::Create("Skin", &catObject.transform());
        skin.AddComponent<engine::BoxCollider2D>(Vector2{0.3f, 0.3f});
        cat = &catObject.AddComponent<Cat>();
        // Two separate materials, so that a test can tell which one the collider carries after a
        // fall.
        cat->DefaultMaterial = engine::PhysicsMaterial2D::Create("Cat", 0.4f, 0.0f);
        cat->Frictionless = engine::PhysicsMaterial2D::Create("Frictionless", 0.0f, 0.0f);
        sling = &gametest::MakeSlingshot(cat);
        auto& managerObject = GameObject::Create("GameManager");
        manager = &managerObject.AddComponent<game::GameManager>();
        player = &managerObject.AddComponent<game::Player>();
        // Both poles stand in the same place. The tests pass a pole straight to the collision
        // method, so it matters only which object is passed.
        first = &MakePole("Pole0", 0.0f);
        next = &MakePole("Pole1", 0.0f);
        engine::Engine::Instance().EndBuild();
        first->isFirst = true;
        // Off to begin with, so that finding it enabled later proves a landing did it.
        sling->SetEnabled(false);
    }
    // The engine goes first, while the saved data its components use is still open.
    void TearDown() override
    {
        EngineFixture::TearDown();
        prefs.reset();
    }
    // With x = 0 the centre used for landings is 0.5, half the platform's width to the right of
    // the pole's own position.
    game::Ground& MakePole(const char* name, float x)
    {
        auto& pole = GameObject::Create(name);
        pole.transform().SetPosition({x, 0.0f, 0.0f});
        auto& ground = pole.AddComponent<game::Ground>();
        auto& platform = GameObject::Create("platform", &pole.transform());
        platform.AddComponent<engine::BoxCollider2D>(Vector2{1.0f, 0.2f});
        return ground;
    }
    // Only sets the position. The landing itself is the test's direct call to
    // ApplyCatGroundCollision, with no physics step in between.
    void PlaceCat(float x) { cat->transform().SetPosition({x, 0.3f, 0.0f}); }

    std::unique_ptr<gametest::TempPrefs> prefs;
    engine::Rigidbody2D* body = nullptr;
    Cat* cat = nullptr;
    game::Slingshot* sling = nullptr;
    game::GameManager* manager = nullptr;
    game::Player* player = nullptr;
    game::Ground* first = nullptr;
    game::Ground* next = nullptr;
};

TEST_F(CatLanding, LandingOnTheFirstPoleOrAReachedOneScoresNothing)
{
    PlaceCat(0.5f);
    cat->ApplyCatGroundCollision(*first);
    // Marks the pole as already landed on, which alone must keep the score at 0 although the cat
    // is dead centre.
    next->wasReached = true;
    cat->ApplyCatGroundCollision(*next);
    EXPECT_EQ(player->CurrentScore(), 0);
    EXPECT_EQ(player->JumpNumber(), 0);
    EXPECT_FALSE(sling->enabled());
    EXPECT_FALSE(cat->IsFalling());
}

TEST_F(CatLanding, ScoredLandingRearmsTheSlingshotAndCounts)
{
    PlaceCat(0.5f);
    cat->ApplyCatGroundCollision(*next);
    EXPECT_EQ(player->CurrentScore(), 2);  // dead centre: perfect
    EXPECT_EQ(player->JumpNumber(), 1);
    EXPECT_TRUE(sling->enabled());
    // 0.2 off centre: an ordinary landing worth 1, so the score goes from 2 to 3.
    PlaceCat(0.7f);
    // A reached pole scores nothing, so the flag is cleared to use the same pole twice.
    next->wasReached = false;
    cat->ApplyCatGroundCollision(*next);
    EXPECT_EQ(player->CurrentScore(), 3);
    EXPECT_EQ(player->JumpNumber(), 2);
}

TEST_F(CatLanding, CentreExactlyAtTheEdgeTipsOff)
{
    PlaceCat(1.0f);  // dx = 0.5 = half the platform
    cat->ApplyCatGroundCollision(*next);
    EXPECT_TRUE(cat->IsFalling());
    EXPECT_TRUE(cat->PlayedFail);
    // Tipping needs all three changes: rotation is freed, the centre of mass moves to the side the
    // cat hangs over, and the collider loses its friction.
    EXPECT_FALSE(body->freezeRotation());
    EXPECT_FLOAT_EQ(body->centerOfMass().x, Cat::CenterOfMassOffset);
    EXPECT_EQ(cat->CatCollider()->sharedMaterial(), cat->Frictionless);
    EXPECT_EQ(player->CurrentScore(), 0);
    // A falling cat ignores later contacts.
    PlaceCat(0.5f);
    cat->ApplyCatGroundCollision(*next);
    EXPECT_EQ(player->CurrentScore(), 0);
}

TEST_F(CatLanding, LeftOfCentreTipsTheOtherWay)
{
    // -0.1 - 0.5 = -0.6, beyond the half width of 0.5 on the left, so the centre of mass moves the
    // other way.
    PlaceCat(-0.1f);
    cat->ApplyCatGroundCollision(*next);
    EXPECT_TRUE(cat->IsFalling());
    EXPECT_FLOAT_EQ(body->centerOfMass().x, -Cat::CenterOfMassOffset);
}

TEST_F(CatLanding, FreezeRotationGivesACatWidthOfGrace)
{
    game::GameManager::ItemsManager()->ActivateFreezeRotation();
    // 0.79 from the centre, just inside the limit of 0.8. It is far from perfect, so it scores 1.
    PlaceCat(1.0f + 0.29f);
    cat->ApplyCatGroundCollision(*next);
    EXPECT_FALSE(cat->IsFalling());
    EXPECT_EQ(player->CurrentScore(), 1);
    next->wasReached = false;
    // 0.81 from the centre, just past the limit, so the power-up no longer holds the cat.
    PlaceCat(1.0f + 0.31f);  // the exact boundary is in EdgeTest
    cat->ApplyCatGroundCollision(*next);
    EXPECT_TRUE(cat->IsFalling());
}

TEST_F(CatLanding, ResetRestartsThePerfectChain)
{
    EXPECT_EQ(cat->ScoreGainForOffset(0.0f), 2);
    EXPECT_EQ(cat->ScoreGainForOffset(0.0f), 3);
    // Without the reset the next perfect landing would give 4.
    cat->SetCat(Vector3{0.5f, 0.3f, 0.0f});
    EXPECT_EQ(cat->ScoreGainForOffset(0.0f), 2);
    EXPECT_FALSE(cat->IsFalling());
    EXPECT_TRUE(body->freezeRotation());
}

TEST_F(CatLanding, StopInMidAirHangsAQuarterSecondThenDropsThroughWithoutItsCollider)
{
    // No run is started here, and a manager begins in the menu with time stopped, so both the
    // state and the time scale are set by hand.
    game::GameManager::SetState(game::GameState::Running);
    engine::Time::SetTimeScale(1.0f);
    body->SetGravityScale(1.0f);
    cat->transform().SetPosition({0.5f, 0.5f, 0.0f});
    cat->SetIsFalling(true);
    cat->StopInMidAir();
    EXPECT_FALSE(body->simulated());
    EXPECT_FALSE(cat->CatCollider()->enabled());
    Frames(14);  // 0.233 s
    EXPECT_FALSE(body->simulated());
    // 16 frames in all, or 0.267 s, just past the quarter second.
    Frames(2);
    EXPECT_TRUE(body->simulated());
    // The body moves again, but the collider stays off so that the cat drops past the poles
    // without touching them.
    EXPECT_FALSE(cat->CatCollider()->enabled());
    // At most 120 frames, or two seconds, so a cat that does not fall fails the test and does not
    // hang it.
    for (int i = 0; i < 120 && cat->transform().position().y >= -1.0f; ++i) Frames(1);
    // One more frame, so that the cat can notice it is below -1 and turn its collider back on.
    Frames(1);
    EXPECT_LT(cat->transform().position().y, -1.0f);
    EXPECT_TRUE(cat->CatCollider()->enabled());
}

}  // namespace

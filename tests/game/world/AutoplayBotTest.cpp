// The bot's aim: the drag it performs fires the force it wants, through the
// slingshot's geometry, and that force's flight comes down where it
// predicted, in the real physics.
#include <cmath>

#include "CourseFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/Slingshot.h"
#include "game/world/AutoplayBot.h"
#include "support/EngineFixture.h"

namespace
{
using engine::Vector2;
using game::AutoplayBot;

// Drag pixels become pull units through the multiplier for a 720 pixel wide screen at 320 dpi, the
// same screen the course fixture sets up.
const AutoplayBot::AimRules Rules{game::Slingshot::DistanceMultiplierFor(720.0f, 320.0f),
                                  {-1.5f, -1.5f}};
const Vector2 Screen{720.0f, 1280.0f};

TEST(AutoplayAim, AStillTouchFiresTheSlingshotsRestingAim)
{
    Vector2 force;
    const Vector2 start{300.0f, 400.0f};
    ASSERT_TRUE(AutoplayBot::ForceForDrag(start, start, Rules, force));
    // 51.3 degrees, pull 1.92: the slingshot's aim for a touch without movement.
    EXPECT_NEAR(std::atan2(force.y, force.x) * engine::Mathf::Rad2Deg, 51.34f, 0.05f);
    // Dividing by the multiplier gives back the pull's length. A pull of 1.2 across and 1.5 up has
    // both numbers: atan(1.5 / 1.2) is 51.34 degrees and sqrt(1.44 + 2.25) is 1.921.
    EXPECT_NEAR(force.magnitude() / game::Slingshot::ForceMultiplier, 1.921f, 0.002f);
}

TEST(AutoplayAim, ForbiddenAnglesAndShortPullsDoNotFire)
{
    Vector2 force;
    const Vector2 start{300.0f, 400.0f};
    // Dragging far left turns the launch up and to the left: not allowed.
    EXPECT_FALSE(AutoplayBot::ForceForDrag(start, start + Vector2{-500.0f, 300.0f}, Rules, force));
    // Dragging up-right past the pivot is an ordinary aim.
    EXPECT_TRUE(AutoplayBot::ForceForDrag(start, start + Vector2{100.0f, 50.0f}, Rules, force));
    // Dragging onto the pivot leaves too little pull.
    const Vector2 pivot = start + Vector2{-1.5f, -1.5f} / Rules.distanceMultiplier;
    // The offset is in pull units, so it is divided by the multiplier to find the pivot in pixels.
    // Five by ten pixels away from it is still too short a pull to fire.
    EXPECT_FALSE(AutoplayBot::ForceForDrag(start, pivot + Vector2{5.0f, 10.0f}, Rules, force));
}

// A wanted launch in polar form: the angle above the horizontal, and the pull before
// ForceMultiplier is applied.
struct ForceCase
{
    float degrees;
    float pull;
};

class DragForForce : public ::testing::TestWithParam<ForceCase>
{
};

// A round trip: DragForForce turns the force into a drag, and ForceForDrag turns that drag back
// into a force. An error in only one of the two directions shows up as a difference.
TEST_P(DragForForce, TheDragFiresTheWantedForceAndStaysOnScreen)
{
    const float a = GetParam().degrees * engine::Mathf::Deg2Rad;
    const Vector2 wanted =
        Vector2{std::cos(a), std::sin(a)} * GetParam().pull * game::Slingshot::ForceMultiplier;
    game::AutoplayDrag drag;
    ASSERT_TRUE(AutoplayBot::DragForForce(wanted, Rules, Screen, drag));
    Vector2 fired;
    ASSERT_TRUE(AutoplayBot::ForceForDrag(drag.start, drag.end, Rules, fired));
    // The tolerance is one percent of the whole force, not of each component, so a steep aim with
    // a small x is not held to a tiny margin.
    EXPECT_NEAR(fired.x, wanted.x, 0.01f * wanted.magnitude());
    EXPECT_NEAR(fired.y, wanted.y, 0.01f * wanted.magnitude());
    for (Vector2 p : {drag.start, drag.end})
    {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, Screen.x);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, Screen.y);
    }
}

// The second case is close to the resting aim, so its drag hardly moves; the others spread over
// flat, steep, weak and strong launches.
INSTANTIATE_TEST_SUITE_P(Aims, DragForForce,
                         ::testing::Values(ForceCase{25.0f, 1.0f}, ForceCase{51.3f, 1.92f},
                                           ForceCase{62.0f, 3.0f}, ForceCase{85.0f, 4.3f},
                                           ForceCase{40.0f, 0.6f}));

class PredictedLanding : public testsupport::EngineFixture,
                         public ::testing::WithParamInterface<Vector2>
{
};

TEST_P(PredictedLanding, MatchesTheSimulatedFlight)
{
    // Gravity and the other physics settings are global, so they are reset before the flight is
    // worked out.
    engine::Physics2D::RestoreDefaults();
    engine::GameObject& cat = engine::GameObject::Create("Cat");
    auto& body = cat.AddComponent<engine::Rigidbody2D>();
    body.SetMass(1.0f);
    body.SetFreezeRotation(true);
    cat.AddComponent<engine::BoxCollider2D>(Vector2{0.5f, 0.7f}).SetIsTrigger(true);
    Frames(1);
    const Vector2 target = GetParam();  // from the body's start
    Vector2 force;
    float predicted = 0.0f;
    const auto state = game::BallisticsExtension::StateOf(body);
    // The solver gives both the force and the x where it expects to come down; the prediction is
    // checked first, then the flight itself.
    ASSERT_TRUE(AutoplayBot::SolveForce(state, target.x, target.y, force, predicted));
    EXPECT_NEAR(predicted, target.x, 0.01f);
    body.AddForce(force);
    Vector2 previous = body.position();
    float crossedAt = NAN;
    for (int i = 0; i < 600 && std::isnan(crossedAt); ++i)
    {
        Frames(1, 0.02);  // one physics step a frame
        const Vector2 now = body.position();
        // Only a falling body counts, because a target above the start is also passed on the way
        // up. The crossing is interpolated between two steps: from (3.0, 2.6) to (3.2, 2.4) with
        // the target at 2.5, it lies at x 3.1.
        if (body.velocity().y < 0.0f && now.y <= target.y)
            crossedAt =
                previous.x + (now.x - previous.x) * (previous.y - target.y) / (previous.y - now.y);
        previous = now;
    }
    ASSERT_FALSE(std::isnan(crossedAt));
    EXPECT_NEAR(crossedAt, target.x, 0.02f) << "within half the perfect tolerance";
}

INSTANTIATE_TEST_SUITE_P(Gaps, PredictedLanding,
                         ::testing::Values(Vector2{2.7f, 0.0f}, Vector2{3.3f, 2.5f},
                                           Vector2{3.8f, -2.0f}, Vector2{2.2f, 3.0f}));

}  // namespace

namespace
{
class BotOnTheCourse : public worldtest::CourseFixture
{
};

TEST_F(BotOnTheCourse, LandsPoleAfterPoleAndMissesWhenAskedTo)
{
    StartRun();
    game::AutoplayBot bot(1.0f, 5);
    int landed = 0;
    for (int i = 0; i < 12; ++i)
    {
        const auto outcome = bot.Jump(Finger());
        ASSERT_NE(outcome, AutoplayBot::Outcome::NotPossible) << "jump " << i;
        // Every outcome except Fell counts as a landing, so a perfect one is included.
        landed += outcome != AutoplayBot::Outcome::Fell;
        if (outcome == AutoplayBot::Outcome::Fell)
            break;
    }
    EXPECT_EQ(landed, 12);
    EXPECT_GE(game::GameManager::Player()->CurrentScore(), 12);
    // The deliberate miss needs the run to be still going, which the twelve landings before it
    // ensure. It ends in the continue offer.
    EXPECT_EQ(bot.Miss(Finger()), AutoplayBot::Outcome::Fell);
    EXPECT_EQ(game::GameManager::State(), game::GameState::Continue);
}
}  // namespace

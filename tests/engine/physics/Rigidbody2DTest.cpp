// Bodies: coming to rest, forces, Box2D's integration, transforms, mass
// distribution and the object lifecycle.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace physicstest
{
namespace
{

using engine::Mathf::Deg2Rad;

class Rigidbody2DTest : public PhysicsFixture
{
protected:
    // Steps until the body is at rest (squared speed below 1e-10, the game's
    // test); returns the number of steps, or -1 past `bound`.
    int StepsToRest(Rigidbody2D& rb, int bound)
    {
        for (int i = 1; i <= bound; ++i)
        {
            // Step first, then test: a new body starts with zero velocity and would otherwise
            // count as resting before it ever fell.
            Steps(1);
            if (rb.velocity().sqrMagnitude() < 1e-10f)
                return i;
        }
        // Callers compare the result with 0, so -1 fails their ASSERT_GT.
        return -1;
    }
};

struct RestCase
{
    const char* name;
    float mass;
    Vector2 size;
    float dropHeight;  // of the box's bottom above the ground's top
};

class ComesToRest : public Rigidbody2DTest, public ::testing::WithParamInterface<RestCase>
{
};

TEST_P(ComesToRest, OnAStaticBoxWithinBoundedSteps)
{
    const RestCase& c = GetParam();
    StaticBox("Ground", {0, -0.5f}, {6, 1});  // top at y = 0
    // A body's position is its centre, so half the height is added to the drop: HeavyWide starts
    // at 3 + 0.25 = 3.25.
    Rigidbody2D& rb = DynamicBox("Box", {0, c.dropHeight + c.size.y * 0.5f}, c.size, c.mass);

    // With a fixed step of 0.02 s this allows 4 s; the longest drop, 3 units, takes about 0.8 s of
    // it.
    const int steps = StepsToRest(rb, 200);
    ASSERT_GT(steps, 0) << "still moving after 200 steps";
    EXPECT_TRUE(rb.IsTouchingAny());
    // Resting on top, inside Box2D's contact skin of a centimetre or two.
    EXPECT_NEAR(rb.position().y, c.size.y * 0.5f, 0.03f);
    // Rotation is in degrees. The box must land flat, not come to rest on a side or a corner.
    EXPECT_NEAR(rb.rotation(), 0.0f, 0.5f);
    // Rest is stable: it does not creep off again.
    Steps(50);
    EXPECT_LT(rb.velocity().sqrMagnitude(), 1e-10f);
}

// AlreadyTouching starts with its bottom exactly on the ground, so it settles without a fall. The
// other cases vary mass, shape and drop height, none of which may change the resting place.
INSTANTIATE_TEST_SUITE_P(Boxes, ComesToRest,
                         ::testing::Values(RestCase{"Unit", 1.0f, {1, 1}, 1.0f},
                                           RestCase{"HeavyWide", 20.0f, {2, 0.5f}, 3.0f},
                                           RestCase{"LightSmall", 0.05f, {0.25f, 0.25f}, 0.5f},
                                           RestCase{"AlreadyTouching", 1.0f, {0.6f, 0.9f}, 0.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Rigidbody2DTest, AFallingBodyIsNotAtRestAndTouchesNothing)
{
    Rigidbody2D& rb = DynamicBox("Box", {0, 10}, {1, 1});
    // After five steps the speed is about 5 * 0.02 * 9.81 = 0.98, far above the limit that counts
    // as rest.
    Steps(5);
    EXPECT_GT(rb.velocity().sqrMagnitude(), 1e-10f);
    EXPECT_FALSE(rb.IsTouchingAny());
}

TEST_F(Rigidbody2DTest, ATriggerDoesNotCountAsTouching)
{
    GameObject& sensor = StaticBox("Sensor", {0, 0}, {4, 4});
    sensor.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Rigidbody2D& rb = DynamicBox("Box", {0, 0}, {1, 1});
    rb.SetGravityScale(0.0f);
    Steps(3);
    // Asking about one given collider includes triggers, while IsTouchingAny counts solid contacts
    // only. The box sits fully inside the sensor, so the two answers must differ.
    EXPECT_TRUE(rb.IsTouching(*sensor.GetComponent<BoxCollider2D>()));
    EXPECT_FALSE(rb.IsTouchingAny());
}

// ---- forces and integration ------------------------------------------------

struct ForceCase
{
    const char* name;
    float mass;
    Vector2 size;  // the mass must not depend on it
    Vector2 force;
};

class AddForce : public Rigidbody2DTest, public ::testing::WithParamInterface<ForceCase>
{
};

TEST_P(AddForce, ChangesVelocityByForceOverMassTimesStepForOneStepOnly)
{
    const ForceCase& c = GetParam();
    Rigidbody2D& rb = DynamicBox("Box", {0, 0}, c.size, c.mass);
    rb.SetGravityScale(0.0f);
    // One step without any force shows that gravity is really off, so the velocity read later
    // comes from AddForce alone.
    Steps(1);
    ASSERT_EQ(rb.velocity(), Vector2(0, 0));

    rb.AddForce(c.force);
    Steps(1);
    const float dt = engine::Time::fixedDeltaTime();
    // For WideBox this is (-4, 7) / 2.5 * 0.02 = (-0.032, 0.056).
    const Vector2 expected = c.force / c.mass * dt;
    EXPECT_FLOAT_EQ(rb.velocity().x, expected.x);
    EXPECT_FLOAT_EQ(rb.velocity().y, expected.y);
    // A Box2D body normally gets its mass from density times area, so the set mass must survive
    // collider sizes as different as 3 x 0.2 and 0.1 x 0.1.
    EXPECT_FLOAT_EQ(rb.mass(), c.mass);

    // A force that stayed on the body would double the velocity here.
    Steps(1);  // the force is spent
    EXPECT_FLOAT_EQ(rb.velocity().x, expected.x);
    EXPECT_FLOAT_EQ(rb.velocity().y, expected.y);
}

INSTANTIATE_TEST_SUITE_P(Bodies, AddForce,
                         ::testing::Values(ForceCase{"UnitMass", 1.0f, {1, 1}, {10, 0}},
                                           ForceCase{"WideBox", 2.5f, {3, 0.2f}, {-4, 7}},
                                           ForceCase{"TinyBox", 0.3f, {0.1f, 0.1f}, {0, 50}},
                                           ForceCase{
                                               "HeavySmall", 40.0f, {0.2f, 0.2f}, {400, 400}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Rigidbody2DTest, ForcesAddedBeforeOneStepSum)
{
    Rigidbody2D& rb = DynamicBox("Box", {0, 0}, {1, 1}, 2.0f);
    rb.SetGravityScale(0.0f);
    rb.AddForce({3, 0});
    rb.AddForce({1, 2});
    Steps(1);
    // The forces sum to (4, 2). Over mass 2 for one 0.02 s step that gives (0.04, 0.02).
    EXPECT_FLOAT_EQ(rb.velocity().x, 4.0f / 2.0f * 0.02f);
    EXPECT_FLOAT_EQ(rb.velocity().y, 2.0f / 2.0f * 0.02f);
}

struct FlightCase
{
    const char* name;
    float gravityScale;
    float drag;
};

class FreeFlight : public Rigidbody2DTest, public ::testing::WithParamInterface<FlightCase>
{
};

// Box2D's step: v = (v + h * gravityScale * g) / (1 + h * drag), then x += h * v.
TEST_P(FreeFlight, FollowsSemiImplicitEulerWithPadeDamping)
{
    const FlightCase& c = GetParam();
    Rigidbody2D& rb = DynamicBox("Box", {1, 20}, {1, 1});
    rb.SetGravityScale(c.gravityScale);
    rb.SetDrag(c.drag);
    rb.SetVelocity({3, 4});

    const float h = engine::Time::fixedDeltaTime();
    // Default gravity has no x part, so the model below adds it to y only.
    const float g = engine::Physics2D::gravity().y * c.gravityScale;
    Vector2 v(3, 4);
    Vector2 x(1, 20);
    for (int step = 1; step <= 10; ++step)
    {
        Steps(1);
        // Gravity goes in before the damping, and the order shows in the result. DragOneOverStep
        // has h * drag = 0.02 * 50 = 1, so the factor is 1/2: x goes from 3 to 1.5 and y from 4 to
        // (4 - 0.1962) / 2 = 1.9019. A plain 1 - h * drag factor would stop the body dead in that
        // case.
        v = Vector2(v.x, v.y + h * g) * (1.0f / (1.0f + h * c.drag));
        // The position uses the velocity just updated. Using the old one would be explicit Euler
        // and would drift from Box2D at the first step.
        x += v * h;
        ASSERT_NEAR(rb.velocity().x, v.x, 1e-5f) << "step " << step;
        ASSERT_NEAR(rb.velocity().y, v.y, 1e-5f) << "step " << step;
        ASSERT_NEAR(rb.position().x, x.x, 1e-5f) << "step " << step;
        // Checking inside the loop stops at the first step that differs, before the error builds
        // up.
        ASSERT_NEAR(rb.position().y, x.y, 1e-5f) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, FreeFlight,
                         ::testing::Values(FlightCase{"Plain", 1.0f, 0.0f},
                                           FlightCase{"HalfGravity", 0.5f, 0.0f},
                                           FlightCase{"Drag1", 1.0f, 1.0f},
                                           FlightCase{"DragOneOverStep", 1.0f, 50.0f},
                                           FlightCase{"NoGravityDrag3", 0.0f, 3.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Rigidbody2DTest, GravityIsSettableAndThe3DMagnitudeIsSeparate)
{
    EXPECT_EQ(engine::Physics2D::gravity(), Vector2(0, -9.81f));
    EXPECT_FLOAT_EQ(engine::Physics2D::gravity3DMagnitude(), 9.81f);
    // Sideways gravity shows up in x, where the default has no effect: 2 * 0.02 = 0.04 after one
    // step.
    engine::Physics2D::SetGravity({2, 0});
    EXPECT_FLOAT_EQ(engine::Physics2D::gravity3DMagnitude(), 9.81f);
    Rigidbody2D& rb = DynamicBox("Box", {0, 0}, {1, 1});
    Steps(1);
    EXPECT_FLOAT_EQ(rb.velocity().x, 2.0f * 0.02f);
    EXPECT_FLOAT_EQ(rb.velocity().y, 0.0f);
}

TEST_F(Rigidbody2DTest, AKinematicBodyIgnoresGravityAndKeepsItsVelocity)
{
    Rigidbody2D& rb = DynamicBox("Box", {0, 0}, {1, 1});
    rb.SetIsKinematic(true);
    rb.SetVelocity({1, 0});
    // This force must be dropped, not stored: once the body is dynamic again, 100 * 0.02 = 2
    // upward would outweigh one step of gravity and fail the last check.
    rb.AddForce({0, 100});
    Steps(10);
    EXPECT_EQ(rb.velocity(), Vector2(1, 0));
    // Ten steps of 0.02 s at speed 1 move it by 0.2.
    EXPECT_NEAR(rb.position().x, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(rb.position().y, 0.0f);

    rb.SetIsKinematic(false);  // dynamic again, with its mass
    EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
    Steps(1);
    EXPECT_LT(rb.velocity().y, 0.0f);
}

// ---- transforms --------------------------------------------------------------

TEST_F(Rigidbody2DTest, TheTransformFollowsTheBodyAfterEveryStep)
{
    Rigidbody2D& rb = DynamicBox("Box", {0, 5}, {1, 1});
    // Box2D has no z, so writing the body's pose back into the transform must leave this 3 alone.
    rb.transform().SetPosition({0, 5, 3});  // z is the transform's own
    GameObject& child = GameObject::Create("Child", &rb.transform());
    // One unit along the parent's x axis, so the child's world position is the body's plus (cos a,
    // sin a) once the parent has turned by a.
    child.transform().SetLocalPosition({1, 0, 0});
    rb.SetVelocity({2, 0});
    rb.SetAngularVelocity(90);
    for (int i = 0; i < 20; ++i)
    {
        Steps(1);
        const Vector3 p = rb.transform().position();
        ASSERT_FLOAT_EQ(p.x, rb.position().x);
        ASSERT_FLOAT_EQ(p.y, rb.position().y);
        ASSERT_FLOAT_EQ(p.z, 3.0f);
        ASSERT_NEAR(rb.transform().rotation(), rb.rotation(), 1e-4f);
    }
    // 20 * 0.02 * 90 = 36 degrees.
    EXPECT_NEAR(rb.rotation(), 20 * 0.02f * 90.0f, 0.5f);  // angular velocity in degrees per second
    // Rotation is read in degrees, but std::cos and std::sin take radians.
    const float a = rb.rotation() * Deg2Rad;
    EXPECT_NEAR(child.transform().position().x, rb.position().x + std::cos(a), 1e-4f);
    EXPECT_NEAR(child.transform().position().y, rb.position().y + std::sin(a), 1e-4f);
}

// Chooses which transform is written: the body's own, or its parent's. In the second case the
// body's world position changes without a call on its own transform.
enum class Mover
{
    Self,
    Parent
};

class MovedTransform : public Rigidbody2DTest, public ::testing::WithParamInterface<Mover>
{
};

TEST_P(MovedTransform, TeleportsARestingBodyWhichThenFalls)
{
    StaticBox("Ground", {0, -0.5f}, {4, 1});
    GameObject& holder = GameObject::Create("Holder");
    Rigidbody2D& rb = DynamicBox("Box", {0, 0.5f}, {1, 1});
    rb.transform().SetParent(&holder.transform());
    ASSERT_GT(StepsToRest(rb, 200), 0);
    // Low speed is not yet sleep. Box2D lets a body sleep only after half a second of stillness,
    // 25 steps of 0.02 s, so 30 more are run.
    Steps(30);
    ASSERT_TRUE(rb.IsSleeping());

    if (GetParam() == Mover::Self)
        rb.transform().SetPosition({10, 5, 0});
    else
        holder.transform().SetPosition({10, 4.5f, 0});
    // Taken from the transform, because the box rests within the contact skin and not at exactly
    // 0.5. By the parent's route the height is 4.5 plus about 0.5.
    const Vector2 target = rb.transform().position();
    ASSERT_NEAR(target.x, 10.0f, 1e-3f);
    EXPECT_EQ(rb.position(), target);  // reads where it is going
    // The body must wake and fall from the new place. One step of gravity gives a speed of 0.196
    // and a drop of about 0.004, inside the 0.01 allowed below.
    Steps(1);
    EXPECT_NEAR(rb.position().x, target.x, 1e-5f);
    EXPECT_LT(rb.position().y, target.y);
    EXPECT_GT(rb.position().y, target.y - 0.01f);
    EXPECT_LT(rb.velocity().y, 0.0f);
    EXPECT_FALSE(rb.IsTouchingAny());
}

INSTANTIATE_TEST_SUITE_P(Movers, MovedTransform, ::testing::Values(Mover::Self, Mover::Parent));

TEST_F(Rigidbody2DTest, ABodyMovedTogetherWithItsGroundStaysAtRest)
{
    // The course slides with the cat on it: nothing should wake.
    GameObject& course = GameObject::Create("Course");
    StaticBox("Ground", {0, -0.5f}, {4, 1}, &course.transform());
    Rigidbody2D& rb = DynamicBox("Box", {0, 0.5f}, {1, 1});
    rb.transform().SetParent(&course.transform());
    ASSERT_GT(StepsToRest(rb, 200), 0);
    Steps(30);
    ASSERT_TRUE(rb.IsSleeping());
    for (int i = 1; i <= 10; ++i)
    {
        // The body and its ground share this parent, so one write moves both by the same amount
        // and their contact should hold. Ten moves of 0.1 put the course at -1.
        course.transform().SetPosition({0, -0.1f * i, 0});
        Steps(1);
        // Tested at each step, since a body that woke briefly could be asleep again by the end.
        ASSERT_TRUE(rb.IsSleeping()) << "step " << i;
        // The slide is a change of place, not motion: no velocity may be derived from it.
        ASSERT_EQ(rb.velocity(), Vector2(0, 0));
    }
    EXPECT_NEAR(rb.position().y, 0.5f - 1.0f, 0.03f);
    EXPECT_TRUE(rb.IsTouchingAny());
}

// ---- colliders and their body -------------------------------------------------

TEST_F(Rigidbody2DTest, AChildColliderBelongsToTheNearestRigidbodyAbove)
{
    StaticBox("Ground", {0, -0.5f}, {4, 1});
    GameObject& cat = GameObject::Create("Cat");
    cat.transform().SetPosition({0, 2});
    GameObject& skin = GameObject::Create("Skin", &cat.transform());
    skin.transform().SetLocalPosition({0, 0.25f, 0});
    // With no body above it yet, the collider has to be taken over when the Rigidbody2D is added
    // to the parent.
    auto& collider = skin.AddComponent<BoxCollider2D>(Vector2(0.5f, 0.5f));  // before the body
    auto& rb = cat.AddComponent<Rigidbody2D>();
    // Read before any step, so the link cannot depend on the simulation having run.
    EXPECT_EQ(collider.attachedRigidbody(), &rb);

    ASSERT_GT(StepsToRest(rb, 200), 0);
    // The skin's box (0.5 high, 0.25 above the cat's origin) rests on y = 0.
    EXPECT_NEAR(rb.position().y, 0.0f, 0.03f);
    EXPECT_NEAR(skin.transform().position().y, 0.25f, 0.03f);
    EXPECT_TRUE(rb.IsTouchingAny());
}

TEST_F(Rigidbody2DTest, AColliderParentedUnderABodyLaterMovesWithIt)
{
    GameObject& cat = GameObject::Create("Cat");
    cat.transform().SetPosition({0, 5});
    auto& rb = cat.AddComponent<Rigidbody2D>();
    GameObject& skin = StaticBox("Skin", {0, 5}, {1, 1});  // static at first
    // Puts the skin into the world as a static shape first, so that reparenting has to move an
    // existing shape over to the cat's body.
    Steps(1);
    skin.transform().SetParent(&cat.transform());
    // The cat has been falling for one step while the skin stood still, so the offset is read here
    // and not taken to be zero.
    const float offset = skin.transform().localPosition().y;
    StaticBox("Ground", {0, -0.5f}, {4, 1});
    Steps(200);
    EXPECT_EQ(skin.GetComponent<BoxCollider2D>()->attachedRigidbody(), &rb);
    // The cat's body now stands on the skin's box.
    EXPECT_NEAR(skin.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rb.position().y, 0.5f - offset, 0.03f);
    EXPECT_TRUE(rb.IsTouchingAny());
}

TEST_F(Rigidbody2DTest, AColliderWhoseBodyIsDestroyedStaysWhereItIsOnItsOwn)
{
    GameObject& pole = GameObject::Create("Pole");
    pole.transform().SetPosition({0, 1});
    auto& poleBody = pole.AddComponent<Rigidbody2D>();
    // Kinematic, so the pole hangs at y = 1 with nothing under it.
    poleBody.SetIsKinematic(true);
    GameObject& top = StaticBox("Top", {0, 1}, {2, 0.5f}, &pole.transform());
    Steps(2);
    ASSERT_EQ(top.GetComponent<BoxCollider2D>()->attachedRigidbody(), &poleBody);
    Destroy(poleBody);
    Steps(2);  // destroyed at the end of the first, in the world again at the next step
    EXPECT_EQ(top.GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(top.GetComponent<BoxCollider2D>()->isInWorld());
    // A box dropped on it now rests on its top at y = 1.25.
    Rigidbody2D& box = DynamicBox("Box", {0, 3}, {0.5f, 0.5f});
    // The drop proves that the shape is solid again and not just flagged as in the world: without
    // it the box would fall on and never come to rest. Its centre ends at 1.25 + 0.25 = 1.5.
    ASSERT_GT(StepsToRest(box, 300), 0);
    EXPECT_NEAR(box.position().y, 1.5f, 0.03f);
}

TEST_F(Rigidbody2DTest, ScaleAppliesToTheBox)
{
    StaticBox("Ground", {0, -0.5f}, {4, 1});
    Rigidbody2D& rb = DynamicBox("Box", {0, 2}, {1, 1});
    // The y scale makes the box 3 high, so its centre rests at 1.5. An unscaled shape would settle
    // at 0.5.
    rb.transform().SetLocalScale({1, 3, 1});
    ASSERT_GT(StepsToRest(rb, 200), 0);
    EXPECT_NEAR(rb.position().y, 1.5f, 0.03f);
}

// ---- centre of mass and frozen rotation --------------------------------------

struct TipCase
{
    const char* name;
    Vector2 centerOfMass;
    bool freezeRotation;
    bool tips;
};

class TipsOffAnEdge : public Rigidbody2DTest, public ::testing::WithParamInterface<TipCase>
{
};

TEST_P(TipsOffAnEdge, DependsOnTheCentreOfMassAndFrozenRotation)
{
    const TipCase& c = GetParam();
    StaticBox("Pole", {0, -0.5f}, {2, 1});  // right edge at x = 1
    // Centre 0.1 inside the edge, a quarter of the box overhanging.
    Rigidbody2D& rb = DynamicBox("Cat", {0.9f, 0.25f}, {0.5f, 0.5f});
    rb.SetFreezeRotation(c.freezeRotation);
    // The offset is in the body's own space. From x = 0.9, a shift of 0.2 puts the centre of mass
    // at 1.1, past the pole's edge at 1, and -0.2 puts it at 0.7, well inside.
    rb.SetCenterOfMass(c.centerOfMass);
    EXPECT_EQ(rb.centerOfMass(), c.centerOfMass);
    // Setting the centre goes through the body's mass data, so the mass is checked to have stayed
    // as it was.
    EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
    Steps(100);

    if (c.tips)
    {
        EXPECT_LT(rb.rotation(), -30.0f);  // clockwise, over the right edge
        // Below the pole's top by half a unit, so the box has really fallen off and is not just
        // leaning.
        EXPECT_LT(rb.position().y, -0.5f);
    }
    else
    {
        EXPECT_NEAR(rb.rotation(), 0.0f, 0.5f);
        EXPECT_NEAR(rb.position().y, 0.25f, 0.03f);
        // A frozen or balanced box must not slide either, so x is held to a tighter limit than y.
        EXPECT_NEAR(rb.position().x, 0.9f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TipsOffAnEdge,
    ::testing::Values(TipCase{"CentredStays", {0, 0}, false, false},
                      TipCase{"ShiftedInwardStays", {-0.2f, 0}, false, false},
                      TipCase{"ShiftedOverTheEdgeTips", {0.2f, 0}, false, true},
                      TipCase{"ShiftedButFrozenStays", {0.2f, 0}, true, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Rigidbody2DTest, MovingTheCentreKeepsTheMassAndTheInertiaAboutTheCentre)
{
    Rigidbody2D& rb = DynamicBox("Box", {0, 0}, {1, 2}, 3.0f);
    // Read before the centre is moved, as the value to compare with: 3 * (1 + 4) / 12 = 1.25.
    const float inertia = rb.inertia();
    EXPECT_NEAR(inertia, 3.0f * (1 + 4) / 12.0f, 1e-4f);  // m (w^2 + h^2) / 12
    rb.SetCenterOfMass({0.3f, -0.1f});
    EXPECT_FLOAT_EQ(rb.mass(), 3.0f);
    // Box2D's mass data holds the inertia about the body's origin, which grows with the offset: 3
    // * (0.09 + 0.01) = 0.3 more, 1.55 in all. The value about the centre must stay at 1.25.
    EXPECT_NEAR(rb.inertia(), inertia, 1e-4f);
    EXPECT_EQ(rb.position(), Vector2(0, 0));  // the body's origin did not move
    rb.ResetCenterOfMass();
    EXPECT_NEAR(rb.centerOfMass().x, 0.0f, 1e-6f);
}

TEST_F(Rigidbody2DTest, UnfreezingAfterASpinRestoresRotation)
{
    Rigidbody2D& rb = DynamicBox("Box", {0, 0}, {1, 1});
    rb.SetGravityScale(0.0f);
    // Without angular drag the spin stays constant, so the final angle can be worked out exactly.
    rb.SetAngularDrag(0.0f);
    rb.SetFreezeRotation(true);
    // Set while frozen on purpose: it must neither turn the box now nor add to the spin set after
    // unfreezing.
    rb.SetAngularVelocity(180);
    Steps(5);
    EXPECT_FLOAT_EQ(rb.rotation(), 0.0f);
    rb.SetFreezeRotation(false);
    rb.SetAngularVelocity(180);
    Steps(5);
    // 5 * 0.02 * 180 = 18 degrees, all from the steps after unfreezing.
    EXPECT_NEAR(rb.rotation(), 18.0f, 0.01f);
}

// ---- leaving and rejoining the world -------------------------------------------

TEST_F(Rigidbody2DTest, DeactivatingTheGroundLetsARestingBodyFall)
{
    GameObject& ground = StaticBox("Ground", {0, -0.5f}, {4, 1});
    Rigidbody2D& rb = DynamicBox("Box", {0, 0.5f}, {1, 1});
    ASSERT_GT(StepsToRest(rb, 200), 0);
    Steps(30);
    ASSERT_TRUE(rb.IsSleeping());
    ground.SetActive(false);
    // The sleeping body must wake in the very first step for this to pass. Ten steps of free fall
    // cover 9.81 * 0.02 * 0.02 * 55 = 0.216, which takes the box from about 0.5 to 0.284, just
    // under the limit of 0.3.
    Steps(10);
    EXPECT_LT(rb.position().y, 0.3f);
    EXPECT_FALSE(rb.IsTouchingAny());
}

// Three ways to take a body out of the simulation: through its object, its component or its
// simulated flag. The test expects the same result from each.
enum class Removal
{
    Deactivate,
    DisableComponent,
    NotSimulated
};

class OutOfTheWorld : public Rigidbody2DTest, public ::testing::WithParamInterface<Removal>
{
};

TEST_P(OutOfTheWorld, ABodyStopsAndOthersPassThroughItUntilItComesBack)
{
    GameObject& floorObject = GameObject::Create("Floor");
    floorObject.transform().SetPosition({0, 0});
    floorObject.AddComponent<BoxCollider2D>(Vector2(4, 1));
    // The floor needs a body of its own, since two of the three ways act on the Rigidbody2D.
    // Kinematic keeps it in place.
    Rigidbody2D& floor = floorObject.AddComponent<Rigidbody2D>();
    floor.SetGravityScale(0.0f);
    floor.SetIsKinematic(true);
    Rigidbody2D& falling = DynamicBox("Falling", {0, 2}, {1, 1});
    Rigidbody2D& moving = DynamicBox("Moving", {5, 5}, {1, 1});
    moving.SetGravityScale(0.0f);
    moving.SetVelocity({1, 0});
    Steps(1);

    // Passing false takes both bodies out and true brings them back by the same way.
    auto remove = [&](bool back)
    {
        switch (GetParam())
        {
            case Removal::Deactivate:
                moving.gameObject().SetActive(back);
                floorObject.SetActive(back);
                break;
            case Removal::DisableComponent:
                moving.SetEnabled(back);
                floor.SetEnabled(back);
                break;
            case Removal::NotSimulated:
                moving.SetSimulated(back);
                floor.SetSimulated(back);
                break;
        }
    };
    remove(false);
    const Vector2 held = moving.transform().position();
    // 1.2 s of free fall covers about 7 units from y = 2, so ending below -1 means the floor did
    // not stop the box.
    Steps(60);
    // An exact comparison: a body out of the world must not drift at all.
    EXPECT_EQ(Vector2(moving.transform().position()), held);
    EXPECT_LT(falling.position().y, -1.0f);  // fell through the floor

    remove(true);
    Steps(5);
    // Five steps at speed 1 cover 0.1. The limit is slightly lower to leave room for rounding.
    EXPECT_GT(moving.position().x, held.x + 0.09f);  // resumes with its velocity
}

INSTANTIATE_TEST_SUITE_P(Ways, OutOfTheWorld,
                         ::testing::Values(Removal::Deactivate, Removal::DisableComponent,
                                           Removal::NotSimulated));

}  // namespace
}  // namespace physicstest

// Trigger callbacks: enter once, stay every step, exit once however a pair
// ends; who receives them; callbacks that change the world; the layer matrix.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace physicstest
{
namespace
{

class TriggerTest : public PhysicsFixture
{
protected:
    GameObject& Sensor(const std::string& name, Vector2 position, Vector2 size,
                       engine::Transform* parent = nullptr)
    {
        GameObject& go = StaticBox(name, position, size, parent);
        // Made a trigger before the first step, so the box never acts as a solid obstacle.
        go.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        go.AddComponent<TriggerLog>();
        return go;
    }
    Rigidbody2D& FloatingBox(const std::string& name, Vector2 position)
    {
        Rigidbody2D& rb = DynamicBox(name, position, {0.5f, 0.5f});
        // Without gravity the box stays where it is put, so a pair ends only when the test ends
        // it.
        rb.SetGravityScale(0.0f);
        rb.gameObject().AddComponent<TriggerLog>();
        return rb;
    }
    // Builds the full event list for one pair: Expected("Box", 2, true) is enter, stay, stay,
    // exit. Comparing whole lists also catches duplicates and wrong order.
    static std::vector<std::string> Expected(const std::string& other, int stays, bool exit)
    {
        std::vector<std::string> e{"enter:" + other};
        for (int i = 0; i < stays; ++i) e.push_back("stay:" + other);
        if (exit)
            e.push_back("exit:" + other);
        return e;
    }
};

enum class Ending
{
    BodyLeaves,
    SensorDisabled,
    BodyColliderDisabled,
    BodyDeactivated,
    SensorDeactivated,
    BodyDestroyed,
    BodyNotSimulated
};

// An ending together with who still hears the exit. An object that was deactivated or destroyed no
// longer gets callbacks, while one whose collider was merely disabled does.
struct EndingCase
{
    const char* name;
    Ending ending;
    bool sensorHearsExit;  // the sensor's object still listens
    bool bodyHearsExit;
};

class PairEnds : public TriggerTest, public ::testing::WithParamInterface<EndingCase>
{
};

TEST_P(PairEnds, EnterOnceStayEveryStepExitOnce)
{
    const EndingCase& c = GetParam();
    GameObject& sensor = Sensor("Sensor", {0, 0}, {2, 2});
    Rigidbody2D& box = FloatingBox("Box", {0, 0});
    TriggerLog& sensorLog = *sensor.GetComponent<TriggerLog>();
    TriggerLog& boxLog = *box.GetComponent<TriggerLog>();

    Steps(1);
    // The step that begins a contact reports the enter alone. Stays start with the next step, so
    // six steps give one enter and five stays.
    ASSERT_EQ(sensorLog.events, Expected("Box", 0, false));
    ASSERT_EQ(boxLog.events, Expected("Sensor", 0, false));
    Steps(5);
    ASSERT_EQ(sensorLog.events, Expected("Box", 5, false));

    switch (c.ending)
    {
        case Ending::BodyLeaves:
            // Writing the transform teleports the body. The next step already finds the pair apart
            // and adds no further stay.
            box.transform().SetPosition({10, 0});
            break;
        case Ending::SensorDisabled:
            sensor.GetComponent<BoxCollider2D>()->SetEnabled(false);
            break;
        case Ending::BodyColliderDisabled:
            box.GetComponent<BoxCollider2D>()->SetEnabled(false);
            break;
        case Ending::BodyDeactivated:
            box.gameObject().SetActive(false);
            break;
        case Ending::SensorDeactivated:
            sensor.SetActive(false);
            break;
        case Ending::BodyDestroyed:
            engine::Destroy(box.gameObject());
            break;
        case Ending::BodyNotSimulated:
            box.SetSimulated(false);
            break;
    }
    // Destroying waits for the end of the frame: that frame's step still stays.
    const bool destroysBox = c.ending == Ending::BodyDestroyed;
    const int stays = destroysBox ? 6 : 5;
    // One step would be enough for the exit. The others would expose a second exit or a late stay.
    Steps(4);
    EXPECT_EQ(sensorLog.events, Expected("Box", stays, c.sensorHearsExit));
    // A destroyed box takes its TriggerLog with it, so boxLog must not be read in that case.
    if (!destroysBox)
    {
        EXPECT_EQ(boxLog.events, Expected("Sensor", stays, c.bodyHearsExit));
    }
}

// BodyNotSimulated differs from BodyDeactivated in the last column: leaving the simulation keeps
// the object active, so its own log still receives the exit.
INSTANTIATE_TEST_SUITE_P(
    Endings, PairEnds,
    ::testing::Values(EndingCase{"BodyLeaves", Ending::BodyLeaves, true, true},
                      EndingCase{"SensorDisabled", Ending::SensorDisabled, true, true},
                      EndingCase{"BodyColliderDisabled", Ending::BodyColliderDisabled, true, true},
                      EndingCase{"BodyDeactivated", Ending::BodyDeactivated, true, false},
                      EndingCase{"SensorDeactivated", Ending::SensorDeactivated, false, true},
                      EndingCase{"BodyDestroyed", Ending::BodyDestroyed, true, false},
                      EndingCase{"BodyNotSimulated", Ending::BodyNotSimulated, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerTest, ADisabledColliderExitsAtOnceAndEntersAgainWhenEnabled)
{
    GameObject& sensor = Sensor("Sensor", {0, 0}, {2, 2});
    Rigidbody2D& box = FloatingBox("Box", {0, 0});
    TriggerLog& log = *sensor.GetComponent<TriggerLog>();
    Steps(2);
    box.GetComponent<BoxCollider2D>()->SetEnabled(false);
    // The exit is delivered from within SetEnabled, so callers must expect callbacks to run during
    // that call.
    EXPECT_EQ(log.events, Expected("Box", 1, true));  // no step needed
    box.GetComponent<BoxCollider2D>()->SetEnabled(true);
    Steps(2);
    // Three events from before (enter, stay, exit) plus a new enter and one stay from these two
    // steps.
    EXPECT_EQ(log.events.size(), 5u);
    EXPECT_EQ(log.events[3], "enter:Box");
    EXPECT_EQ(log.events[4], "stay:Box");
}

TEST_F(TriggerTest, EventsReachTheColliderObjectAndItsRigidbodyObject)
{
    GameObject& sensor = Sensor("Sensor", {0, 0}, {2, 2});
    GameObject& cat = GameObject::Create("Cat");
    auto& rb = cat.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    // A second log on the body's object, above the collider's, shows that one contact is reported
    // at both levels.
    TriggerLog& catLog = cat.AddComponent<TriggerLog>();
    GameObject& skin = GameObject::Create("Skin", &cat.transform());
    skin.AddComponent<BoxCollider2D>(Vector2(0.5f, 0.5f));
    TriggerLog& skinLog = skin.AddComponent<TriggerLog>();
    Steps(2);
    // The sensor hears the pair once, under the collider's name, even though two objects on the
    // other side are told.
    EXPECT_EQ(sensor.GetComponent<TriggerLog>()->events, Expected("Skin", 1, false));
    EXPECT_EQ(skinLog.events, Expected("Sensor", 1, false));
    EXPECT_EQ(catLog.events, Expected("Sensor", 1, false));
}

TEST_F(TriggerTest, EveryTouchingPairStaysEveryStepWhileAtRest)
{
    // A sleeping body inside two sensors keeps reporting both.
    StaticBox("Ground", {0, -0.5f}, {6, 1});
    GameObject& a = Sensor("A", {0, 0.5f}, {2, 2});
    GameObject& b = Sensor("B", {0.3f, 0.5f}, {2, 2});
    Rigidbody2D& box = DynamicBox("Box", {0, 0.25f}, {0.5f, 0.5f});
    Steps(100);
    ASSERT_TRUE(box.IsSleeping());
    // The settling time decides how many stays came before, so only the growth over ten further
    // steps is compared.
    const std::size_t before = a.GetComponent<TriggerLog>()->events.size();
    Steps(10);
    EXPECT_EQ(a.GetComponent<TriggerLog>()->events.size(), before + 10);
    EXPECT_EQ(a.GetComponent<TriggerLog>()->events.back(), "stay:Box");
    // Both sensors cover the box from the start, so their counts must match. A difference would
    // mean that one pair was skipped in some step.
    EXPECT_EQ(b.GetComponent<TriggerLog>()->Count("stay:Box"),
              a.GetComponent<TriggerLog>()->Count("stay:Box"));
    EXPECT_EQ(b.GetComponent<TriggerLog>()->Count("enter:Box"), 1);
}

TEST_F(TriggerTest, AStaticSensorMovedByItsParentMeetsARestingBody)
{
    StaticBox("Ground", {0, -0.5f}, {20, 1});
    Rigidbody2D& box = DynamicBox("Box", {0, 0.25f}, {0.5f, 0.5f});
    GameObject& mover = GameObject::Create("Mover");
    // The sensor spans x from 7.5 to 8.5 at first, well away from the box, which reaches only
    // 0.25.
    mover.transform().SetPosition({8, 0});
    GameObject& sensor = Sensor("Sensor", {8, 0.5f}, {1, 1}, &mover.transform());
    TriggerLog& log = *sensor.GetComponent<TriggerLog>();
    Steps(100);
    ASSERT_TRUE(box.IsSleeping());
    ASSERT_TRUE(log.events.empty());

    mover.transform().SetPosition({0, 0});  // the sensor now covers the box
    // The first step reports the enter, the second a stay. A sleeping body and a static sensor are
    // a pair Box2D would leave alone, so moving the sensor has to wake the body.
    Steps(2);
    EXPECT_EQ(log.events, Expected("Box", 1, false));
    // It settles again and the pair keeps staying, at rest.
    Steps(60);
    EXPECT_LT(box.velocity().sqrMagnitude(), 1e-10f);
    EXPECT_EQ(log.events.back(), "stay:Box");
    EXPECT_EQ(log.Count("enter:Box"), 1);

    mover.transform().SetPosition({-8, 0});
    Steps(2);
    EXPECT_EQ(log.events.back(), "exit:Box");
    EXPECT_EQ(log.Count("exit:Box"), 1);
}

// A component that runs an action from inside a trigger callback.
class OnEnter : public engine::Component
{
public:
    std::function<void(engine::Collider2D&)> action;
    void OnTriggerEnter2D(engine::Collider2D& other) override
    {
        if (action)
            action(other);
    }
};

TEST_F(TriggerTest, CallbacksMayDisableDeactivateAndMoveSafely)
{
    GameObject& sensor = Sensor("Sensor", {0, 0}, {2, 2});
    // All three boxes lie inside the 2 x 2 sensor, so their enters fall due in the same step.
    Rigidbody2D& first = FloatingBox("First", {-0.5f, 0});
    Rigidbody2D& second = FloatingBox("Second", {0.5f, 0});
    Rigidbody2D& third = FloatingBox("Third", {0, 0.5f});
    // Whoever enters first turns off the others: their enters, due in the
    // same step, are dropped, so no exit is owed for them either.
    sensor.AddComponent<OnEnter>().action = [&](engine::Collider2D& other)
    {
        // The action waits for First, so the zero counts below also rely on its enter being
        // delivered ahead of the other two. Creating the boxes in another order may change that.
        if (other.name() != "First")
            return;
        second.GetComponent<BoxCollider2D>()->SetEnabled(false);
        third.gameObject().SetActive(false);
        // Moves the body during the callback. Its own enter has been delivered, so it is still
        // owed exactly one exit.
        first.transform().SetPosition({10, 10});
        first.SetVelocity({0, 0});
    };
    Steps(3);
    const TriggerLog& log = *sensor.GetComponent<TriggerLog>();
    EXPECT_EQ(log.Count("enter:First"), 1);
    EXPECT_EQ(log.Count("exit:First"), 1);
    EXPECT_EQ(log.Count("enter:Second") + log.Count("exit:Second"), 0);
    EXPECT_EQ(log.Count("enter:Third") + log.Count("exit:Third"), 0);
    EXPECT_NEAR(first.position().x, 10.0f, 1e-4f);
}

TEST_F(TriggerTest, AColliderThatTurnsItselfOffInItsEnterGetsOneExit)
{
    GameObject& sensor = Sensor("Sensor", {0, 0}, {2, 2});
    Rigidbody2D& box = FloatingBox("Box", {0, 0});
    box.gameObject().AddComponent<OnEnter>().action = [&](engine::Collider2D&)
    { box.GetComponent<BoxCollider2D>()->SetEnabled(false); };
    Steps(3);
    // Both sides get the full enter and exit with no stay between, even though the pair is ended
    // while its enter is being delivered.
    EXPECT_EQ(sensor.GetComponent<TriggerLog>()->events, Expected("Box", 0, true));
    EXPECT_EQ(box.GetComponent<TriggerLog>()->events, Expected("Sensor", 0, true));
}

// ---- layers -------------------------------------------------------------------

struct LayerCase
{
    const char* name;
    int bodyLayer;
    int otherLayer;
    bool ignored;
};

class LayerMatrix : public TriggerTest, public ::testing::WithParamInterface<LayerCase>
{
protected:
    void SetUp() override
    {
        // The base call resets the physics settings, so the ignored pair has to be set after it.
        TriggerTest::SetUp();
        // Set in the order (8, 9) only. The IgnoredReversed case therefore shows that the matrix
        // is symmetric.
        engine::Physics2D::IgnoreLayerCollision(8, 9, true);
    }
};

TEST_P(LayerMatrix, StopsOnlyTheIgnoredPairs)
{
    const LayerCase& c = GetParam();
    EXPECT_EQ(engine::Physics2D::GetIgnoreLayerCollision(c.bodyLayer, c.otherLayer), c.ignored);
    EXPECT_EQ(engine::Physics2D::GetIgnoreLayerCollision(c.otherLayer, c.bodyLayer), c.ignored);
    GameObject& ground = StaticBox("Ground", {0, -0.5f}, {4, 1});
    GameObject& sensor = Sensor("Sensor", {0, 2}, {4, 1});
    ground.SetLayer(c.otherLayer);
    sensor.SetLayer(c.otherLayer);
    // The box falls through the sensor, which spans y from 1.5 to 2.5, and rests on the ground
    // with its top at 0.5. That gives one enter and one exit, unless the layers ignore each other.
    Rigidbody2D& box = DynamicBox("Box", {0, 3}, {0.5f, 0.5f});
    box.gameObject().SetLayer(c.bodyLayer);
    Steps(100);
    if (c.ignored)
    {
        EXPECT_LT(box.position().y, -2.0f);
        EXPECT_TRUE(sensor.GetComponent<TriggerLog>()->events.empty());
    }
    else
    {
        EXPECT_NEAR(box.position().y, 0.25f, 0.03f);
        EXPECT_EQ(sensor.GetComponent<TriggerLog>()->Count("enter:Box"), 1);
        EXPECT_EQ(sensor.GetComponent<TriggerLog>()->Count("exit:Box"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrix,
                         ::testing::Values(LayerCase{"Ignored", 8, 9, true},
                                           LayerCase{"IgnoredReversed", 9, 8, true},
                                           LayerCase{"SameLayer", 8, 8, false},
                                           LayerCase{"OtherPair", 8, 10, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerTest, IgnoringALayerPairLetsARestingBodyDropThrough)
{
    GameObject& ground = StaticBox("Ground", {0, -0.5f}, {4, 1});
    ground.SetLayer(3);
    Rigidbody2D& box = DynamicBox("Box", {0, 0.25f}, {0.5f, 0.5f});
    Steps(100);
    ASSERT_TRUE(box.IsSleeping());
    // The box has the default layer 0. Changing the matrix must also affect contacts that exist
    // and bodies that sleep, or the box would stay on the ground.
    engine::Physics2D::IgnoreLayerCollision(0, 3);
    // 0.4 s of fall covers about 0.82, which takes the box from 0.25 to below zero.
    Steps(20);
    EXPECT_LT(box.position().y, 0.0f);
    engine::Physics2D::IgnoreLayerCollision(0, 3, false);
    // Asked with the layers swapped, which must give the same answer.
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(3, 0));
}

TEST_F(TriggerTest, AllowingALayerPairAgainLetsASensorMeetASleepingBody)
{
    // Set before the first step, so the pair starts out filtered and the box can fall asleep
    // inside the sensor unnoticed.
    engine::Physics2D::IgnoreLayerCollision(0, 5);
    StaticBox("Ground", {0, -0.5f}, {6, 1});
    GameObject& sensor = Sensor("Sensor", {0, 0.5f}, {2, 2});
    sensor.SetLayer(5);
    Rigidbody2D& box = DynamicBox("Box", {0, 0.25f}, {0.5f, 0.5f});
    Steps(100);
    ASSERT_TRUE(box.IsSleeping());
    ASSERT_TRUE(sensor.GetComponent<TriggerLog>()->events.empty());
    engine::Physics2D::IgnoreLayerCollision(0, 5, false);
    // Box2D pairs the proxies at the end of the first step, touches in the next.
    Steps(3);
    EXPECT_EQ(sensor.GetComponent<TriggerLog>()->events, Expected("Box", 1, false));
}

TEST_F(TriggerTest, ChangingAnObjectsLayerRefiltersItsContacts)
{
    engine::Physics2D::IgnoreLayerCollision(0, 4);
    GameObject& sensor = Sensor("Sensor", {0, 0}, {2, 2});
    Rigidbody2D& box = FloatingBox("Box", {0, 0});
    Steps(2);
    ASSERT_EQ(sensor.GetComponent<TriggerLog>()->Count("enter:Box"), 1);
    // Here the matrix stays the same and the object moves to an ignored layer. The contact already
    // open has to be filtered again, and it closes with a normal exit.
    box.gameObject().SetLayer(4);
    Steps(3);
    EXPECT_EQ(sensor.GetComponent<TriggerLog>()->events.back(), "exit:Box");
}

}  // namespace
}  // namespace physicstest

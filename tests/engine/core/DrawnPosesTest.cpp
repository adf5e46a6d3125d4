// Drawn poses hold for one frame's drawing: applied, they put a transform
// where it is drawn (its children with it); restored, they leave every local
// value bit for bit as it was.
#include "engine/core/DrawnPoses.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace
{

bool SameBits(Vector3 a, Vector3 b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class DrawnPosesTest : public testsupport::EngineFixture
{
protected:
    void TearDown() override
    {
        DrawnPoses::Clear();
        EngineFixture::TearDown();
    }
};

struct ParentCase
{
    const char* name;
    Vector3 parentPosition;
    float parentRotation;
    Vector3 parentScale;
};

class UnderAParent : public DrawnPosesTest, public ::testing::WithParamInterface<ParentCase>
{
};

TEST_P(UnderAParent, ApplyMovesInWorldUnitsAndRestoreGivesBackTheLocalsExactly)
{
    const ParentCase& c = GetParam();
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition(c.parentPosition);
    parent.transform().SetRotation(c.parentRotation);
    parent.transform().SetLocalScale(c.parentScale);
    GameObject& body = GameObject::Create("body", &parent.transform());
    body.transform().SetLocalPosition({0.1f, 0.7f, 0.0f});
    body.transform().SetLocalRotation(3.3f);
    GameObject& hat = GameObject::Create("hat", &body.transform());
    hat.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});

    const Vector3 local = body.transform().localPosition();
    const float localRotation = body.transform().localRotation();
    const Vector3 world = body.transform().position();
    const Vector3 hatWorld = hat.transform().position();
    const Vector3 delta{0.125f, -0.25f, 0.0f};

    DrawnPoses::Shift(body.transform(), delta, 0.0f);
    DrawnPoses::Apply();
    EXPECT_NEAR(body.transform().position().x, world.x + delta.x, 1e-5f);
    EXPECT_NEAR(body.transform().position().y, world.y + delta.y, 1e-5f);
    EXPECT_NEAR(hat.transform().position().y, hatWorld.y + delta.y, 1e-5f)
        << "the child comes along";
    DrawnPoses::Restore();

    EXPECT_TRUE(SameBits(body.transform().localPosition(), local));
    EXPECT_EQ(body.transform().localRotation(), localRotation);
    EXPECT_TRUE(SameBits(body.transform().position(), world));
    EXPECT_TRUE(SameBits(hat.transform().position(), hatWorld));
}

INSTANTIATE_TEST_SUITE_P(
    Parents, UnderAParent,
    ::testing::Values(ParentCase{"Plain", {0, 0, 0}, 0.0f, {1, 1, 1}},
                      ParentCase{"Moved", {3.7f, -1.9f, 0}, 0.0f, {1, 1, 1}},
                      ParentCase{"Turned", {1.1f, 2.3f, 0}, 37.0f, {1, 1, 1}},
                      ParentCase{"Scaled", {-0.3f, 0.9f, 0}, -12.0f, {0.6f, 1.7f, 1}}),
    [](const ::testing::TestParamInfo<ParentCase>& p) { return p.param.name; });

// A view that follows a body, and layers that follow the view by a share:
// each is drawn by its leader's shift as it stands at the drawing, even when
// the leader's own shift comes last.
TEST_F(DrawnPosesTest, FollowersTakeTheirLeadersShiftAtTheDrawing)
{
    GameObject& cat = GameObject::Create("cat");
    GameObject& view = GameObject::Create("view");
    GameObject& far = GameObject::Create("far");
    DrawnPoses::Follow(view.transform(), cat.transform(), {0.0f, 1.0f, 0.0f});
    DrawnPoses::Follow(far.transform(), view.transform(), {0.9f, 0.9f, 0.9f});
    DrawnPoses::Shift(cat.transform(), {0.5f, -0.2f, 0.0f});

    DrawnPoses::Apply();
    EXPECT_EQ(view.transform().position(), (Vector3{0.0f, -0.2f, 0.0f}));
    EXPECT_NEAR(far.transform().position().y, -0.18f, 1e-6f);
    EXPECT_EQ(far.transform().position().x, 0.0f);
    DrawnPoses::Restore();
    EXPECT_EQ(view.transform().position(), Vector3{});
    EXPECT_EQ(far.transform().position(), Vector3{});
}

// A frame's shifts are that frame's: a transform shifted in one frame and
// destroyed after it is never touched again.
TEST_F(DrawnPosesTest, ShiftsOfAnEarlierFrameAreForgotten)
{
    GameObject& cat = GameObject::Create("cat");
    DrawnPoses::Shift(cat.transform(), {1.0f, 1.0f, 0.0f});
    EXPECT_EQ(DrawnPoses::ShiftOf(cat.transform()), (Vector3{1.0f, 1.0f, 0.0f}));
    Frames(1);
    EXPECT_EQ(DrawnPoses::ShiftOf(cat.transform()), Vector3{});
    DrawnPoses::Apply();
    EXPECT_EQ(cat.transform().position(), Vector3{});
    DrawnPoses::Restore();
}

}  // namespace

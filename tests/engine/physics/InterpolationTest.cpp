// A body that interpolates is drawn between its last two steps: with steps
// at 50 Hz and frames at 60 Hz it moves on every drawn frame, while its
// transform, what the game reads, keeps the steps' own poses.
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"

namespace
{
using namespace physicstest;

class InterpolationTest : public PhysicsFixture
{
protected:
    Rigidbody2D& Falling(bool interpolate)
    {
        Rigidbody2D& body = DynamicBox("falling", {0.0f, 10.0f}, {0.5f, 0.5f});
        body.SetInterpolate(interpolate);
        body.SetVelocity({3.0f, 0.0f});
        return body;
    }
};

TEST_F(InterpolationTest, AFallingBodyIsDrawnOnTheWayBetweenItsLastTwoSteps)
{
    Rigidbody2D& body = Falling(true);
    Frames(2);
    std::vector<float> drawn;
    int transformRepeats = 0;
    float before = body.transform().position().y;  // the pose before the latest step
    for (int i = 0; i < 60; ++i)
    {
        const float y = body.transform().position().y;
        Frames(1);
        const float now = body.transform().position().y;
        if (now == y)
            ++transformRepeats;
        else
            before = y;
        const float d = body.drawnPosition().y;
        EXPECT_LE(d, before) << "frame " << i;
        EXPECT_GE(d, now) << "frame " << i;
        drawn.push_back(d);
    }
    EXPECT_GT(transformRepeats, 5) << "the steps no longer come at 50 Hz";
    for (std::size_t i = 1; i < drawn.size(); ++i)
        EXPECT_LT(drawn[i], drawn[i - 1]) << "drawn frame " << i << " stands still";
}

struct PlainCase
{
    const char* name;
    bool interpolate;
    bool movedFromCode;
    bool simulated;
};

class DrawnWhereItStands : public InterpolationTest, public ::testing::WithParamInterface<PlainCase>
{
};

// Not interpolating, put somewhere by code since the step, or out of the
// world: drawn exactly at its transform.
TEST_P(DrawnWhereItStands, TheDrawnPoseIsTheTransformsPose)
{
    const PlainCase& c = GetParam();
    Rigidbody2D& body = Falling(c.interpolate);
    Frames(5);
    if (c.movedFromCode)
        body.transform().SetPosition({4.0f, 2.0f, 0.0f});
    body.SetSimulated(c.simulated);
    EXPECT_EQ(body.drawnPosition(), Vector2(body.transform().position()));
    EXPECT_EQ(body.drawnRotation(), body.transform().rotation());
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawnWhereItStands,
                         ::testing::Values(PlainCase{"NotInterpolating", false, false, true},
                                           PlainCase{"MovedFromCode", true, true, true},
                                           PlainCase{"OutOfTheWorld", true, false, false}),
                         [](const ::testing::TestParamInfo<PlainCase>& p) { return p.param.name; });

}  // namespace

/*
 * Checks the collapse delay against a table of scores for the easy and the normal setting.
 */
#include <gtest/gtest.h>

#include "game/camera/CameraScript.h"

namespace
{

struct DelayCase
{
    bool easy;
    int scoreAtPreviousLanding;
    float delay;
};

class CollapseDelay : public ::testing::TestWithParam<DelayCase>
{
};

TEST_P(CollapseDelay, FallsByAFifthPerPointDownToTheFloor)
{
    const DelayCase& c = GetParam();
    EXPECT_FLOAT_EQ(game::CameraScript::CollapseDelay(c.easy, c.scoreAtPreviousLanding), c.delay);
}

INSTANTIATE_TEST_SUITE_P(Scores, CollapseDelay,
                         ::testing::Values(DelayCase{true, 0, 7.0f}, DelayCase{false, 0, 5.0f},
                                           DelayCase{true, 10, 5.0f}, DelayCase{false, 10, 3.0f},
                                           DelayCase{true, 22, 2.6f}, DelayCase{true, 23, 2.5f},
                                           DelayCase{false, 12, 2.6f}, DelayCase{false, 13, 2.5f},
                                           DelayCase{true, 500, 2.5f},
                                           DelayCase{false, 500, 2.5f}));

}  // namespace

/*
 * Checks that the shared fixture gives a complete scene: one pole and six platforms at first,
 * three poles once a run starts.
 */
#include "CourseFixture.h"

namespace
{
using worldtest::CourseFixture;

TEST_F(CourseFixture, SceneIsWired)
{
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(cameraScript, nullptr);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(spawner->Grounds().size(), 1u);
    EXPECT_EQ(spawner->Platforms().size(), 6u);
    StartRun();
    EXPECT_EQ(spawner->Grounds().size(), 3u);
    EXPECT_TRUE(loseArea->activeSelf());
}

}  // namespace

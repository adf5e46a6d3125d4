// The score display's split template and best-score line, and the star's
// drift staying inside its range.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ScreensScene.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/ui/PointsController.h"
#include "game/ui/StarRotationController.h"
#include "support/EngineFixture.h"

namespace
{
using screens_test::ScreensScene;

// Checks two displays by driving their components directly. The score test opens the whole scene,
// feeds scores and the best-score flag to the controller and reads the texts back. The star test
// needs just the bare engine and steps the controller by hand with a fixed time, so it covers two
// minutes without running frames.
TEST_F(ScreensScene, TheScoreSplitsAtTheDotAndTheBestLineFollowsTheRule)
{
    Open({});
    // Written after Open, which sets up a save directory of its own; the 12 comes back in the
    // "Best: 12" line below.
    engine::PlayerPrefs::SetInt(game::SharedData::PLAYER_BEST_SCORE, 12);
    auto& points = *engine::FindObjectOfType<game::PointsController>(true);
    points.SetScore(7);
    EXPECT_EQ(points.Points->text(), "7");
    EXPECT_EQ(points.PointsLabel->text(), "points");
    // The word follows the number's plural form, also when the score goes back.
    for (const auto& [score, label] :
         {std::pair{1, "point"}, {2, "points"}, {0, "points"}, {1, "point"}, {21, "points"}})
    {
        points.SetScore(score);
        EXPECT_EQ(points.Points->text(), std::to_string(score));
        EXPECT_EQ(points.PointsLabel->text(), label) << score;
    }

    struct Case
    {
        bool isBest;
        const char* label;
        bool recordShown;
    };
    for (const Case c : {Case{false, "points", true}, Case{true, "New best!", false}})
    {
        // Resetting hides the record line, so each case starts from the same state and a new best
        // must leave it hidden.
        points.SetToZero();
        EXPECT_FALSE(points.Record->gameObject().activeSelf());
        points.ToggleBestScoreDisplay(c.isBest);
        EXPECT_EQ(points.PointsLabel->text(), c.label);
        EXPECT_EQ(points.Record->gameObject().activeSelf(), c.recordShown);
        const engine::Color colour = points.PointsLabel->color();
        if (c.isBest)
            EXPECT_NEAR(colour.g, 0.49803922f, 1e-6f);
        else
            EXPECT_EQ(points.Record->text(), "Best: 12");
    }
}

class StarTest : public testsupport::EngineFixture
{
};

TEST_F(StarTest, TheScaleStaysInsideItsRangeAfterTheFirstSegment)
{
    engine::Random::InitState(7);
    auto& star = engine::GameObject::Create("Star").AddComponent<game::StarRotationController>();
    float low = 10.0f;
    float high = 0.0f;
    bool firstSegment = true;
    for (int i = 0; i < 60 * 120; ++i)
    {
        // A changed StartScale marks the start of a new segment. The step that changes it is still
        // held to the first segment's 0.9 to 1.1; later ones may use 0.75 to 1.25.
        const float before = star.StartScale;
        star.Step(1.0f / 60.0f);
        const float s = star.transform().localScale().x;
        if (firstSegment)
        {
            EXPECT_GE(s, 0.9f - 1e-5f);
            EXPECT_LE(s, 1.1f + 1e-5f);
            firstSegment = star.StartScale == before;
            continue;
        }
        low = std::min(low, s);
        high = std::max(high, s);
    }
    EXPECT_GE(low, 0.75f - 1e-5f);
    EXPECT_LE(high, 1.25f + 1e-5f);
    // The outer limits alone would pass for a star that stands still, so the scale must also have
    // gone below 0.95 and above 1.05.
    EXPECT_LT(low, 0.95f);
    EXPECT_GT(high, 1.05f);
}

}  // namespace

/*
 * Checks the random parameters drawn for a new pole against the difficulty tables they come from.
 * The parameterised test seeds the generator, draws 2000 times for one pair of played games and
 * jump number, and holds every draw to the limits of the expected row. It also requires that the
 * whole range gets used, so a draw stuck at one end fails too. The plain tests then pin which
 * table and row are picked, and some of the tuned numbers in them.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/world/NewGroundParameter.h"

using game::NewGroundParameter;

namespace
{

// One row of expectations: the two inputs of Create, then the inclusive width limits and the
// height bands its draws must respect.
struct DrawCase
{
    const char* name;
    int playedGames;
    int jumpNumber;
    int minWidth;
    int maxWidth;
    // Every height step must fall in one of these two ranges (equal for a plain row).
    float lowA, highA, lowB, highB;
};

class DifficultyDraws : public ::testing::TestWithParam<DrawCase>
{
};

// Slack for float rounding at the ends of a height band.
constexpr float Eps = 1e-4f;

TEST_P(DifficultyDraws, StayInsideTheRowAndUseBothEnds)
{
    const DrawCase& c = GetParam();
    engine::Random::InitState(1234);
    std::set<int> widths;
    bool sawA = false;
    bool sawB = false;
    for (int i = 0; i < 2000; ++i)
    {
        const NewGroundParameter p = NewGroundParameter::Create(c.playedGames, c.jumpNumber);
        ASSERT_GE(p.WidthIndex(), c.minWidth);
        ASSERT_LE(p.WidthIndex(), c.maxWidth);
        widths.insert(p.WidthIndex());
        const float y = p.YPositionOffset();
        // For the bands -0.4..1.85 and -0.75..1.5, a step of 1.0 lies in both and tells nothing
        // about which was drawn, 1.7 lies in the first alone and -0.5 in the second alone.
        const bool inA = y >= c.lowA - Eps && y <= c.highA + Eps;
        const bool inB = y >= c.lowB - Eps && y <= c.highB + Eps;
        ASSERT_TRUE(inA || inB) << c.name << ": step " << y;
        // A band is "seen" only where the two bands do not overlap.
        sawA = sawA || (inA && !inB);
        sawB = sawB || (inB && !inA);
        if (c.jumpNumber == 0)
            ASSERT_EQ(p.XPositionOffset(), 2.7f);
        else
        {
            ASSERT_GE(p.XPositionOffset(), 2.7f);
            ASSERT_LE(p.XPositionOffset(), 3.25f);
        }
    }
    // Limits 3 and 5 allow three widths, 3, 4 and 5, so the set must hold exactly three.
    EXPECT_EQ(static_cast<int>(widths.size()), c.maxWidth - c.minWidth + 1) << "every width occurs";
    // A plain row has two equal bands, so no step can lie in just one of them and both flags stay
    // false. Such rows are left out here.
    if (c.lowA != c.lowB || c.highA != c.highB)
    {
        EXPECT_TRUE(sawA) << "lower band never drawn";
        EXPECT_TRUE(sawB) << "upper band never drawn";
    }
}

// The case labels hold spaces and punctuation, which test names may not contain, so the names are
// built from the index and the label appears in the height failure message instead.
INSTANTIATE_TEST_SUITE_P(
    Tables, DifficultyDraws,
    ::testing::Values(
        DrawCase{"easy jump 0: level, wide, 2.7 exactly", 0, 0, 4, 5, 0, 0, 0, 0},
        DrawCase{"easy jump 2 still row 0", 3, 2, 4, 5, 0, 0, 0, 0},
        DrawCase{"easy jump 3 is row 1", 3, 3, 3, 5, 0, 1.2f, 0, 1.2f},
        DrawCase{"easy row 2 bands", 6, 10, 3, 4, -0.4f, 1.85f, -0.75f, 1.5f},
        DrawCase{"easy last row from jump 33", 6, 33, 1, 1, -2, -1.25f, 2.75f, 3},
        DrawCase{"easy past 999999", 0, 1000001, 1, 1, -2, -1.25f, 2.75f, 3},
        DrawCase{"difficult jump 0 steps up 0.4..0.6", 7, 0, 4, 5, 0.4f, 0.6f, 0.4f, 0.6f},
        DrawCase{"difficult jump 3 is row 1", 7, 3, 3, 4, -0.6f, 1.2f, -0.6f, 1.2f},
        DrawCase{"difficult last row from jump 29", 50, 29, 0, 2, -2, -0.25f, 1.25f, 3}),
    [](const auto& testInfo) { return "Case" + std::to_string(testInfo.index); });

TEST(DifficultyTables, PlayedGamesSixIsEasySevenIsDifficult)
{
    // Comparing addresses shows that the table itself is returned, not a copy with equal values.
    EXPECT_EQ(&NewGroundParameter::TableFor(6), &NewGroundParameter::EasyGameJumpsNumber);
    EXPECT_EQ(&NewGroundParameter::TableFor(7), &NewGroundParameter::DifficultGameJumpsNumber);
    // The difficult table's first row always climbs; the easy one's never does.
    engine::Random::InitState(9);
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(NewGroundParameter::Create(6, 0).YPositionOffset(), 0.0f);
        EXPECT_GE(NewGroundParameter::Create(7, 0).YPositionOffset(), 0.4f - Eps);
    }
}

TEST(DifficultyTables, RowsAreTheTunedValues)
{
    const auto& easy = NewGroundParameter::EasyGameJumpsNumber;
    const auto& hard = NewGroundParameter::DifficultGameJumpsNumber;
    EXPECT_FLOAT_EQ(easy[2].minHeight, -0.4f);
    EXPECT_FLOAT_EQ(easy[6].maxHeight, 2.4f);
    EXPECT_FLOAT_EQ(easy[7].lowerLimitRange, 0.7f);
    EXPECT_FLOAT_EQ(easy[7].upperLimitRange, 0.9f);
    EXPECT_EQ(easy[6].lastAffectedJumpNumber, 32);
    EXPECT_FLOAT_EQ(hard[0].minHeight, 0.4f);
    EXPECT_FLOAT_EQ(hard[0].maxHeight, 0.6f);
    EXPECT_FLOAT_EQ(hard[6].maxHeight, 2.7f);
    EXPECT_EQ(hard[6].lastAffectedJumpNumber, 28);
    EXPECT_EQ(hard[7].minWidthIndex, 0);
    EXPECT_EQ(&NewGroundParameter::RowFor(easy, 2), &easy[0]);
    // A row covers jumps up to and including its lastAffectedJumpNumber: easy row 6 ends at 32, so
    // jump 33 falls to row 7, while jump 28 still belongs to difficult row 6.
    EXPECT_EQ(&NewGroundParameter::RowFor(easy, 33), &easy[7]);
    EXPECT_EQ(&NewGroundParameter::RowFor(hard, 28), &hard[6]);
}

}  // namespace

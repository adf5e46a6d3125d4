// Whole runs with the bot: landings, the waited-out collapse that ends each
// run, the move into the difficult table, and every placed pole inside its
// table row.
#include <cmath>

#include "CourseFixture.h"
#include "game/world/AutoplaySession.h"
#include "game/world/NewGroundParameter.h"

namespace
{
using game::NewGroundParameter;

// Lets the bot play whole runs and audits the course while it is laid. For each placed pole a
// callback looks up the table row for the games played and the jump, and compares the pole's width
// and its offset from the previous pole with that row. The counts kept by the callback are then
// matched with the summary that Play returns. Rows limit widths by variant index, so the sensor's
// width is first turned back into one; a width that fits no variant gives -1.
int WidthIndexOf(const game::Ground& g)
{
    const float w = g.SensorCollider()->size().x;
    for (int i = 0; i < 6; ++i)
        if (std::fabs(game::Ground::WidthVariants[static_cast<std::size_t>(i)] - w) < 1e-4f)
            return i;
    return -1;
}

// The bot plays from a fresh installation (its guided first run included) on
// the course fixture; nothing asks it to stop early.
class Session : public worldtest::CourseFixture
{
protected:
    static game::AutoplayOptions Options(int runs, int landingsPerRun, float skill)
    {
        game::AutoplayOptions options;
        options.runs = runs;
        options.landingsPerRun = landingsPerRun;
        options.skill = skill;
        options.skipTutorial = false;
        return options;
    }
    game::AutoplaySession MakeSession(const game::AutoplayOptions& options)
    {
        return game::AutoplaySession(
            Finger(), [](const std::string&) { return false; }, options);
    }
};

TEST_F(Session, TwentyRunsLandAndStayInsideTheTables)
{
    game::AutoplaySession session = MakeSession(Options(20, 5, 1.0f));
    int checked = 0;
    int difficult = 0;
    // The callback must be set before Play, which places the poles, and it writes to the local
    // counters by reference.
    session.SetPolePlaced(
        [&](const game::Ground& previous, const game::Ground& placed, int playedGames, int jump)
        {
            const auto& table = NewGroundParameter::TableFor(playedGames);
            const auto& row = NewGroundParameter::RowFor(table, jump);
            const engine::Vector3 d =
                placed.transform().position() - previous.transform().position();
            const int width = WidthIndexOf(placed);
            EXPECT_GE(width, row.minWidthIndex) << "games " << playedGames << " jump " << jump;
            EXPECT_LE(width, row.maxWidthIndex) << "games " << playedGames << " jump " << jump;
            if (jump == 0)
            {
                EXPECT_NEAR(d.x, NewGroundParameter::MinXOffset, 1e-3f);
            }
            EXPECT_GE(d.x, NewGroundParameter::MinXOffset - 1e-3f);
            EXPECT_LE(d.x, NewGroundParameter::MaxXOffset + 1e-3f);
            // With an upperLimitRange of 0.8 the band is 2.5 * 0.2 = 0.5, so a pole may lie up to
            // 0.5 below maxHeight even where that is lower than minHeight.
            const float band =
                2.5f * (1.0f - row.upperLimitRange);  // how far a band may reach past the row
            EXPECT_GE(d.y, std::min(row.minHeight, row.maxHeight - band) - 1e-3f);
            EXPECT_LE(d.y,
                      std::max(row.maxHeight, row.minHeight + 2.5f * (1.0f - row.lowerLimitRange)) +
                          1e-3f);
            ++checked;
            // Compares addresses, not contents: TableFor hands out the shared table itself, so
            // this adds 1 when the difficult one was chosen.
            difficult += &table == &NewGroundParameter::DifficultGameJumpsNumber;
        });
    const game::AutoplaySummary s = session.Play();
    EXPECT_EQ(s.runs, 20);
    // 20 runs of 5 landings aim at 100, which leaves room for 5 lost ones.
    EXPECT_GE(s.landings, 95) << s.ToJson();
    EXPECT_LE(s.misses, 5) << s.ToJson();
    EXPECT_EQ(s.collapses + s.misses, 20) << s.ToJson();
    EXPECT_GE(s.best, 5);
    EXPECT_GT(s.frames, 0);
    // Each run places two poles before its first landing and one more per landing, so 100 landings
    // give 140 checks.
    EXPECT_EQ(checked, 20 * 2 + s.landings);
    EXPECT_GT(difficult, 0) << "runs after the seventh use the difficult table";
    EXPECT_EQ(game::GameManager::Player()->PlayedGames(), 20);
}

TEST_F(Session, ALowSkillAimsWorse)
{
    game::AutoplaySession session = MakeSession(Options(4, 6, 0.0f));
    const game::AutoplaySummary s = session.Play();
    EXPECT_EQ(s.runs, 4);
    EXPECT_GT(s.landings, 0) << s.ToJson();
    EXPECT_LT(s.perfects, s.landings) << s.ToJson();
}

}  // namespace

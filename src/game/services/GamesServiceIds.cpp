/*
 * Builds the catalogue that configures the games service and turns an identifier back into the
 * name of its constant. Both jobs read the same two compile-time tables, one for regular
 * achievements and one for test entries, so a new achievement needs its constant and one table
 * row. The leaderboard is in neither table and is handled separately in each job.
 */
#include "game/services/GamesServiceIds.h"

namespace game
{
namespace
{
struct Entry
{
    // Points at a string literal, which is why NameView can return a view of it without a copy.
    const char* constant;
    const char* id;
    int steps;  // the target: 100 divided by the share one unit carries
};

// The # operator turns the constant's name into text while the second field reads its value, so
// the two cannot drift apart and a misspelt name does not compile.
#define TH_ACHIEVEMENT(name, steps)         \
    {                                       \
#name, GamesServiceIds::name, steps \
    }
// Each step count has to agree with the share the game reports: achievement_i_dig_it is reported
// as 10.0 per run, and 100 / 10.0 gives 10 steps. Change both together.
constexpr Entry kEntries[] = {
    TH_ACHIEVEMENT(achievement_one_more_time, 1),
    TH_ACHIEVEMENT(achievement_i_dig_it, 10),
    TH_ACHIEVEMENT(achievement_cannot_stop, 100),
    TH_ACHIEVEMENT(achievement_one_giant_leap_for_catkind, 60),
    TH_ACHIEVEMENT(achievement_fantastic_4, 240),
    TH_ACHIEVEMENT(achievement_you_8_this_game, 480),
    TH_ACHIEVEMENT(achievement_look_after_the_penny, 100),
    TH_ACHIEVEMENT(achievement_points_make_the_world_jump, 500),
    TH_ACHIEVEMENT(achievement_get_to_the_point, 1000),
    TH_ACHIEVEMENT(achievement_purrfection, 10),
    TH_ACHIEVEMENT(achievement_this_ding_sound, 25),
    TH_ACHIEVEMENT(achievement_the_more_of_ding_sound, 100),
    TH_ACHIEVEMENT(achievement_three_times_a_charm, 1),
    TH_ACHIEVEMENT(achievement_ambitious, 1),
    TH_ACHIEVEMENT(achievement_precise, 1),
    TH_ACHIEVEMENT(achievement_lightning_jump, 1),
    TH_ACHIEVEMENT(achievement_one_tw_jump, 1),
    TH_ACHIEVEMENT(achievement_aint_nobody_got_time_for_that, 1),
    TH_ACHIEVEMENT(achievement_gotta_catchem_all, 1),
    TH_ACHIEVEMENT(achievement_dream_catcher, 1),
    TH_ACHIEVEMENT(achievement_the_catcher_in_the_rye, 1),
    TH_ACHIEVEMENT(achievement_risky_buisness, 5),
    TH_ACHIEVEMENT(achievement_adrenaline_junky, 20),
    TH_ACHIEVEMENT(achievement_jump_slow_live_fast, 50),
    TH_ACHIEVEMENT(achievement_new_skin_new_me, 1),
    TH_ACHIEVEMENT(achievement_cameleon, 10),
    TH_ACHIEVEMENT(achievement_master_of_disguise, 1),
};
constexpr Entry kTestEntries[] = {
    TH_ACHIEVEMENT(achievement_testachi, 1),
    TH_ACHIEVEMENT(achievement_testincremental1, 500),
    TH_ACHIEVEMENT(achievement_testincremental2, 1000),
};
#undef TH_ACHIEVEMENT

// "achievement_purrfection" -> "purrfection": the name the texts use.
std::string TermName(const char* constant)
{
    // A name without the prefix, or shorter than it, comes back unchanged.
    const std::string s = constant;
    const std::string prefix = "achievement_";
    return s.compare(0, prefix.size(), prefix) == 0 ? s.substr(prefix.size()) : s;
}

platform::GamesServiceCatalog BuildCatalog()
{
    platform::GamesServiceCatalog catalog;
    // The last field tells the two tables apart in the catalogue: false for regular entries, true
    // for test ones.
    for (const Entry& e : kEntries)
        catalog.achievements.push_back({e.id, TermName(e.constant), e.steps, false});
    for (const Entry& e : kTestEntries)
        catalog.achievements.push_back({e.id, TermName(e.constant), e.steps, true});
    catalog.leaderboardId = GamesServiceIds::leaderboard_high_score;
    return catalog;
}
}  // namespace

std::string GamesServiceIds::NameOf(std::string_view id)
{
    return std::string(NameView(id));
}

std::string_view GamesServiceIds::NameView(std::string_view id)
{
    // The comparison is by content, not by address, so an identifier read from a file or an answer
    // matches too.
    for (const Entry& e : kEntries)
        if (id == e.id)
            return e.constant;
    for (const Entry& e : kTestEntries)
        if (id == e.id)
            return e.constant;
    if (id == leaderboard_high_score)
        return "leaderboard_high_score";
    return "";
}

const platform::GamesServiceCatalog& GamesServiceIds::Catalog()
{
    // Built on the first call and shared by later ones; C++ guarantees a single initialisation
    // even if first calls overlap.
    static const platform::GamesServiceCatalog catalog = BuildCatalog();
    return catalog;
}

}  // namespace game

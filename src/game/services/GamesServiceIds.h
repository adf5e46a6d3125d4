#pragma once
// The games service's identifiers, one named constant each, as the service
// console assigned them (18 characters), and the service's configuration:
// every achievement's step count, matching the share of its target that
// the game's reports carry.
#include <string>
#include <string_view>

#include "platform/games/GamesServiceCatalog.h"

namespace game
{

struct GamesServiceIds
{
    static constexpr const char* achievement_one_more_time = "th-achievement-001";
    static constexpr const char* achievement_i_dig_it = "th-achievement-002";
    static constexpr const char* achievement_cannot_stop = "th-achievement-003";
    static constexpr const char* achievement_one_giant_leap_for_catkind = "th-achievement-004";
    static constexpr const char* achievement_fantastic_4 = "th-achievement-005";
    static constexpr const char* achievement_you_8_this_game = "th-achievement-006";
    static constexpr const char* achievement_look_after_the_penny = "th-achievement-007";
    static constexpr const char* achievement_points_make_the_world_jump = "th-achievement-008";
    static constexpr const char* achievement_get_to_the_point = "th-achievement-009";
    static constexpr const char* achievement_purrfection = "th-achievement-010";
    static constexpr const char* achievement_this_ding_sound = "th-achievement-011";
    static constexpr const char* achievement_the_more_of_ding_sound = "th-achievement-012";
    static constexpr const char* achievement_three_times_a_charm = "th-achievement-013";
    static constexpr const char* achievement_ambitious = "th-achievement-014";
    static constexpr const char* achievement_precise = "th-achievement-015";
    static constexpr const char* achievement_lightning_jump = "th-achievement-016";
    static constexpr const char* achievement_one_tw_jump = "th-achievement-017";
    static constexpr const char* achievement_aint_nobody_got_time_for_that = "th-achievement-018";
    static constexpr const char* achievement_gotta_catchem_all = "th-achievement-019";
    static constexpr const char* achievement_dream_catcher = "th-achievement-020";
    static constexpr const char* achievement_the_catcher_in_the_rye = "th-achievement-021";
    static constexpr const char* achievement_risky_buisness = "th-achievement-022";
    static constexpr const char* achievement_adrenaline_junky = "th-achievement-023";
    static constexpr const char* achievement_jump_slow_live_fast = "th-achievement-024";
    static constexpr const char* achievement_new_skin_new_me = "th-achievement-025";
    static constexpr const char* achievement_cameleon = "th-achievement-026";
    static constexpr const char* achievement_master_of_disguise = "th-achievement-027";
    // Developer test entries, never shown to players.
    static constexpr const char* achievement_testachi = "th-achievement-901";
    static constexpr const char* achievement_testincremental1 = "th-achievement-902";
    static constexpr const char* achievement_testincremental2 = "th-achievement-903";
    static constexpr const char* leaderboard_high_score = "th-leaderboard-001";

    // The name of the constant holding `id` ("achievement_purrfection"), or
    // the empty text when none does.
    static std::string NameOf(std::string_view id);
    // The same, without a copy: the text lives as long as the program.
    static std::string_view NameView(std::string_view id);
    // The 27 achievements and the test entries with their step counts, and
    // the leaderboard.
    static const platform::GamesServiceCatalog& Catalog();
};

}  // namespace game

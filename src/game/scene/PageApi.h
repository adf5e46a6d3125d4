#pragma once
// What the browser page may ask the running game, as JSON texts: its state
// (the same as --dump-state), where a named object is on the screen, and the
// bot's drag for the next jump, and a text of the game's tables (the page's
// own card in the player's language). The page's tests drive real touches
// with these instead of guessing positions or waiting on the clock. The
// browser build exports them as tailhop_state, tailhop_object_centre,
// tailhop_plan_jump, tailhop_plan_miss and tailhop_text.
#include <string>

namespace game
{

struct PageApi
{
    static std::string State();
    // {"found":true,"x":..,"y":..} in the game's screen pixels, origin bottom-left.
    static std::string ObjectCentre(const std::string& name);
    // {"ok":true,"start":{"x","y"},"end":{"x","y"}} or {"ok":false}: a drag
    // that lands on the next pole, or (`miss`) one that comes down short.
    static std::string PlanJump(bool miss = false);
    // The term in the game's language (plain text, not JSON).
    static std::string Text(const std::string& term);
};

}  // namespace game

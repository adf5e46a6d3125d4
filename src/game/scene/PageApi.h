#pragma once
// What the browser page may ask the running game, as JSON texts: its state
// (the same as --dump-state), where a named object is on the screen, and the
// bot's drag for the next jump. The page's tests drive real touches with
// these instead of guessing positions or waiting on the clock. The browser
// build exports them as tailhop_state, tailhop_object_centre,
// tailhop_plan_jump and tailhop_plan_miss.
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
};

}  // namespace game

#pragma once
// What the browser page may ask the running game, as JSON texts: its state
// (the same as --dump-state), where a named object is on the screen, and the
// bot's drag for the next jump. The page's tests drive real touches with
// these instead of guessing positions or waiting on the clock. The browser
// build exports them as tailhop_state, tailhop_object_centre and
// tailhop_plan_jump.
#include <string>

namespace game
{

struct PageApi
{
    static std::string State();
    // {"found":true,"x":..,"y":..} in the game's screen pixels, origin bottom-left.
    static std::string ObjectCentre(const std::string& name);
    // {"ok":true,"start":{"x","y"},"end":{"x","y"}} or {"ok":false}.
    static std::string PlanJump();
};

}  // namespace game

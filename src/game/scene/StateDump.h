#pragma once
// One JSON object with the state of the running game: what --dump-state and
// the script's "dump" write, and what scenario tests read.
#include <nlohmann/json.hpp>

namespace game
{

nlohmann::json DumpState();

}  // namespace game

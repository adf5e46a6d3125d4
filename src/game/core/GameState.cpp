/*
 * Translates run states to names and back through one table indexed by the state's number.
 */
#include "game/core/GameState.h"

#include <array>

namespace game
{
namespace
{
// Must keep the order of the enum's numbers: UnPausing is 7, so its name comes last.
constexpr std::array<std::string_view, 8> kNames = {"Initializing", "Running",  "Paused",
                                                    "Continue",     "Finished", "FirstFinished",
                                                    "Menu",         "UnPausing"};
}

std::string_view GameStateName(GameState state)
{
    // A negative value turns into a huge index, so this single bound covers both ends: -1 and 8
    // both give "Unknown".
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

bool GameStateFromName(std::string_view name, GameState& out)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
    {
        if (kNames[i] == name)
        {
            out = static_cast<GameState>(i);
            return true;
        }
    }
    // On failure out keeps its old value.
    return false;
}

}  // namespace game

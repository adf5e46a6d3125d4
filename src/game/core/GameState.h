#pragma once
// The run's state: the one value every screen and service meets the run
// through. Stored as a 32-bit integer; the numbers are part of the contract.
#include <cstdint>
#include <string_view>

namespace game
{

enum class GameState : std::int32_t
{
    Initializing = 0,
    Running = 1,
    Paused = 2,
    Continue = 3,
    Finished = 4,
    FirstFinished = 5,
    Menu = 6,
    UnPausing = 7
};

// The state's name as scripts and state dumps spell it ("Running").
std::string_view GameStateName(GameState state);
// The state of that exact name; false when there is none.
bool GameStateFromName(std::string_view name, GameState& out);

}  // namespace game

#pragma once
// Declared ahead of its subsystem; filled in with it.
namespace game
{

class PlayTimeTracker
{
public:
    // True while a run is in progress; written by the game manager.
    static inline bool gameRunning = false;
};

}  // namespace game

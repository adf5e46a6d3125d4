#pragma once
// Plays a recorded run back through the real game, headless or in a
// window: the same saved data (in memory), seed, screen, clock and
// services' modes as the run began with, then each frame's input, focus
// changes and time step as recorded. It writes nothing of the player's:
// the saved data and the games service live in memory, analytics go
// nowhere and the replay is not recorded.
#include <string>

#include "game/world/AutoplaySession.h"

namespace game
{

struct ReplayPlayOptions
{
    std::string dataDir;  // for the log only; empty: the usual folder
    bool window = false;
    int maxFps = -1;
    std::string soundCacheDir;
    std::string dumpState;   // the state as JSON at the end
    std::string screenshot;  // a PNG of the last frame
};

class ReplayPlayer
{
public:
    // The exit code of a recording refused (not one, another format or
    // game version, damaged, unreadable).
    static constexpr int kRefused = 4;

    // Plays `path` to its last frame; 0 when it played (a run cut short
    // plays to where it stops), kRefused with one line on stderr and in the
    // log when it is refused, 1 when an output could not be written.
    // `summary` gets the session's counts (the --autoplay line).
    static int Play(const std::string& path, const ReplayPlayOptions& options,
                    AutoplaySummary& summary);
};

}  // namespace game

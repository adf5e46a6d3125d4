#pragma once
// Play-time analytics: an event every five minutes of unpaused play, one at
// ten and one at thirty minutes; after the thirty-minute one, none until the
// app starts again.
#include "engine/core/Component.h"

namespace game
{

class PlayTimeTracker : public engine::Component
{
public:
    // Summed in double: a float adding 1/60 s frames runs about 4 s fast by
    // the thirty-minute mark.
    double time5min = 0.0;
    double time = 0.0;
    // True while a run is in progress; written by the game manager.
    static inline bool gameRunning = false;
    static constexpr int T_5_MIN = 300;
    static constexpr int T_10_MIN = 600;
    static constexpr int T_30_MIN = 1800;
    static inline bool triggered10min = false;
    static inline bool triggered30min = false;

    // A new app launch: the ten- and thirty-minute events may be sent again.
    static void ResetLaunch()
    {
        triggered10min = false;
        triggered30min = false;
    }
    // Adds a frame of game time (zero while paused) and sends what is due.
    void Count(float seconds);

    void Start() override;
    void Update() override;
};

}  // namespace game

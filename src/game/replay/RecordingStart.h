#pragma once
// Starts recording a launch: the header from the app as it stands before
// its first frame (seed, screen, language, the saved data) and what the
// caller knows of the run (services' modes, the clock), into a new file of
// the data folder's replays/, after dropping the recordings past the ones kept.
#include <cstdint>

#include "platform/ads/AdFillMode.h"
#include "platform/clock/CivilTime.h"
#include "platform/games/GamesServiceMode.h"

namespace game
{

class RunRecorder;
struct ReplayHeader;

struct RecordingStart
{
    bool startupScene = false;
    platform::AdFillMode ads = platform::AdFillMode::Fill;
    platform::GamesServiceMode games = platform::GamesServiceMode::Online;
    platform::Ticks clockStart = 0;
    double clockOffsetSeconds = 0.0;
    std::uint64_t seed = 0;  // 0: the seed the app started from
};

ReplayHeader HeaderNow(const RecordingStart& start);
// False when the run cannot be recorded (said in the log); it plays on.
bool StartRecording(RunRecorder& recorder, const RecordingStart& start);

}  // namespace game

#pragma once
// A recorded run on disk (the layout is in the README, "Replays"):
//   "THRP", a format version byte, then chunks: a varint length, that many
//   bytes, their CRC-32. The first chunk is the header (how the run began:
//   the game's version, seed, screen, language, services, clock, the saved
//   data); every later one holds records (input, focus, frame times, frames
//   in which nothing happened, counted). Chunks are written whole as the run
//   goes, so a killed game leaves every chunk but maybe a cut last one.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/prefs/PrefValue.h"

namespace game
{

struct ReplayHeader
{
    std::string gameVersion;
    std::uint64_t seed = 1;
    bool window = false;
    bool startupScene = false;   // began at the start-up scene, not the game scene
    bool languageGiven = false;  // the language was given for the launch (--lang)
    int screenWidth = 720;
    int screenHeight = 1280;
    std::string language = "en";
    int adsMode = 0;              // platform::AdFillMode
    int gamesMode = 0;            // platform::GamesServiceMode
    std::int64_t clockStart = 0;  // device clock at the first frame, platform::Ticks
    double clockOffsetSeconds = 0.0;
    std::vector<std::pair<std::string, engine::PrefValue>> prefs;
};

// One thing a recording says, in the order it happened.
struct ReplayRecord
{
    enum class Kind : std::uint8_t
    {
        Frames = 0x01,      // `count` frames run
        FrameTime = 0x02,   // frames from here on last `seconds`
        Input = 0x10,       // `event` queued (tags 0x10 + its kind)
        Focus = 0x20,       // the app lost (`flag` false) or regained focus
        ClockMove = 0x21,   // the device clock moved by `seconds`
        Action = 0x22,      // a tool's step outside input (`count`: the action)
        Screen = 0x23,      // the drawing area became `width` x `height`
        LoadSlices = 0x24,  // the frame before ran `count` slices of a scene load
        TallyStart = 0x30,  // a bot's session began counting here
        RunEnd = 0x31,      // a run ended with score `count`
        End = 0x3F,         // the recording closed cleanly after `count` frames
    };
    Kind kind = Kind::Frames;
    std::uint64_t count = 0;
    double seconds = 0.0;
    bool flag = false;
    int width = 0;
    int height = 0;
    engine::InputEvent event{};
};

// Actions a tool performs between frames that the replay must repeat.
enum class ReplayAction : std::uint64_t
{
    SkipTutorial = 1,  // the bot marks the guided first run done and reloads
    // A headless frame drawn again for a screenshot: its overlays (the
    // fader's step among them) run a second time.
    DrawAgain = 2,
};

struct Recording
{
    ReplayHeader header;
    std::vector<ReplayRecord> records;
    bool cutShort = false;  // no clean end: the game was killed mid-run
    long long frames = 0;   // frames the records hold
    int bestScore = -1;     // the best run's score; -1 without a finished run
};

class ReplayFile
{
public:
    static constexpr char kMagic[4] = {'T', 'H', 'R', 'P'};
    static constexpr std::uint8_t kVersion = 1;
    static constexpr const char* kExtension = ".thr";
    // Limits a reader holds a file to (far above any real run).
    static constexpr std::size_t kMaxChunk = 1u << 20;
    static constexpr std::size_t kMaxText = 4096;
    static constexpr std::size_t kMaxPrefs = 4096;

    enum class Status
    {
        Ok,
        Unreadable,  // missing, a folder, cannot be read
        Foreign,     // not a recording, another format version or game version
        Damaged,     // a checksum, a record or the header does not hold
    };

    // Reads `path` whole; `why` says what was wrong for a log line.
    static Status Load(const std::string& path, Recording& out, std::string& why);
    // The same from bytes (the fuzz target and tests).
    static Status Parse(const std::uint8_t* data, std::size_t size, Recording& out,
                        std::string& why);

    // Appends the file's start: magic, version and the header chunk.
    static void WriteStart(const ReplayHeader& header, std::vector<std::uint8_t>& out);
    // Appends `payload` as one chunk (length, bytes, checksum).
    static void WriteChunk(const std::vector<std::uint8_t>& payload,
                           std::vector<std::uint8_t>& out);
    // Appends one record's bytes (without a chunk around it). Finger ids
    // are written as the change from the last one, kept in `lastFinger`.
    static void WriteRecord(const ReplayRecord& record, std::int64_t& lastFinger,
                            std::vector<std::uint8_t>& out);

    static const char* StatusName(Status status);
};

}  // namespace game

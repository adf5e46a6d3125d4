// Recorded runs played back by the executable: the bot's sessions and a
// scripted one give the same summary and the same final state again; a
// recording cut short by a killed game plays to its last frame and stops;
// what is not a whole recording of this game is refused with code 4; and
// watching a run changes nothing the player keeps.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/replay/ReplayFile.h"
#include "support/KilledGame.h"
#include "support/TempDir.h"

namespace
{
namespace fs = std::filesystem;

// Drives the built game as a child process: one launch plays and leaves a recording in its data
// folder, a second launch replays that file, and the two are compared. The comparison rests on the
// last line of standard output, which is the summary, and on the JSON state written at the end,
// read only after the exit code has been checked. Run starts the launches and fills a Ran; the
// killed game comes from a helper of its own. Each test works in a fresh folder that is removed
// afterwards.
struct Ran
{
    int code = -1;
    std::string lastLine;  // of standard output
    std::string errors;    // standard error
};

// A file that cannot be opened reads as an empty string. json::parse throws on that, so a state
// file that was not written fails the test.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Replays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::UniqueDir("replays");
        // With an empty path the files below would land in the working directory, so the test
        // stops here.
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override
    {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up cannot fail a test
        // that passed.
        fs::remove_all(dir, ec);
    }
    // The arguments go through the shell, which splits them at spaces, so paths put into args must
    // have none. Every call overwrites the same stderr.txt; its text is kept in the result.
    Ran Run(const std::string& args) const
    {
        Ran ran;
        const fs::path err = dir / "stderr.txt";
        // The pipe carries standard output alone. Sending errors to a file keeps them out of
        // lastLine and available for failure messages.
        const std::string cmd = std::string(TAILHOP_BINARY) + " " + args + " 2>" + err.string();
        std::FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe)
            return ran;
        // Each read replaces the one before, so the last line is left, with its newline. Reading
        // to the end also keeps the game from blocking on a full pipe.
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) ran.lastLine = buffer;
        // pclose waits for the process to end, so the error file is complete when it is read
        // below.
        const int status = pclose(pipe);
        // A process that did not exit normally has no exit code; -1 matches neither the 0 nor the
        // 4 that the tests expect.
        ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ran.errors = ReadAll(err);
        return ran;
    }
    // The one recording a launch with data folder `data` left.
    static fs::path RecordingOf(const fs::path& data)
    {
        std::vector<fs::path> found;
        std::error_code ec;
        // With the error code a missing replays folder gives no entries instead of an exception.
        for (const auto& entry : fs::directory_iterator(data / "replays", ec))
            found.push_back(entry.path());
        // None and several both give an empty path, so a caller's check for an empty path proves
        // that there is exactly one recording.
        return found.size() == 1 ? found[0] : fs::path();
    }
    fs::path dir;
};

// The options of one session; the test itself adds the headless autoplay switches, the data folder
// and the state file.
struct BotSession
{
    const char* args;
};

// Each session records itself; its replay, in a data folder of its own
// (nothing of the first one's saves), plays the same game to the same end.
TEST_F(Replays, ABotSessionReplaysToTheSameSummaryAndTheSameFinalState)
{
    // The replay command below repeats none of these options, so seed, skill, services and
    // language have to reach it through the recording.
    const std::vector<BotSession> sessions = {
        {"--seed 3 --runs 2"},
        {"--seed 17 --runs 3 --bot-skill 0.3"},
        {"--seed 90 --runs 2 --bot-skill 0 --landings-per-run 4"},
        {"--seed 5 --runs 2 --bot-skill 0.6 --ads flaky --games-service flaky --lang de"},
    };
    int i = 0;
    for (const BotSession& s : sessions)
    {
        SCOPED_TRACE(s.args);
        const fs::path played = dir / ("played" + std::to_string(i));
        const fs::path watched = dir / ("watched" + std::to_string(i));
        ++i;
        const Ran run = Run(std::string("--headless --autoplay ") + s.args + " --data-dir " +
                            played.string() + " --dump-state " + (played / "end.json").string());
        // An ASSERT leaves the whole test, so the sessions after a failed one are not tried; the
        // trace above names the one that failed.
        ASSERT_EQ(run.code, 0) << run.errors;
        const fs::path recording = RecordingOf(played);
        ASSERT_FALSE(recording.empty());
        const Ran replay =
            Run("--headless --replay " + recording.string() + " --data-dir " + watched.string() +
                " --dump-state " + (watched / "end.json").string());
        ASSERT_EQ(replay.code, 0) << replay.errors;
        // Compared as raw text, so even a difference in the order or form of the numbers counts.
        EXPECT_EQ(replay.lastLine, run.lastLine);
        const nlohmann::json summary = nlohmann::json::parse(run.lastLine);
        // Guards against two games in which nothing happened comparing equal.
        EXPECT_GT(summary["landings"].get<int>(), 0);
        const nlohmann::json before = nlohmann::json::parse(ReadAll(played / "end.json"));
        const nlohmann::json after = nlohmann::json::parse(ReadAll(watched / "end.json"));
        // The diff is a JSON patch from the played state to the watched one, cut to 400 characters
        // to keep the message readable.
        EXPECT_EQ(after, before) << "first difference: "
                                 << nlohmann::json::diff(before, after).dump().substr(0, 400);
        EXPECT_FALSE(fs::exists(watched / "replays")) << "a replay is not recorded";
    }
}

// Taps, drags, the back key, focus, the clock moved and waits: every kind
// of record a script makes, and the same end again.
TEST_F(Replays, AScriptedSessionWithFocusBackKeyAndClockReplaysToTheSameState)
{
    const fs::path script = dir / "play.txt";
    // The unnamed stream closes at the end of this statement, so the script is whole on disk
    // before the game starts. The clock step of 30000 exceeds the 28800 seconds of eight hours,
    // which makes the reward due for the tap near the end.
    std::ofstream(script) << "wait 1\n"
                             "tap ConsentAgreeButton\n"
                             "until Running 10\n"
                             "clock 30000\n"
                             "frames 30\n"
                             "key escape\n"
                             "frames 30\n"
                             "key escape\n"
                             "focus off\n"
                             "frames 20\n"
                             "focus on\n"
                             "frames 60\n"
                             "jump\n"
                             "miss\n"
                             "until Menu 20\n"
                             "screenshot " +
                                 (dir / "menu.png").string() +
                                 "\n"
                                 "wait 2\n"
                                 "tap RewardButton\n"
                                 "frames 200\n"
                                 "drag 300 700 200 560 20\n"
                                 "frames 100\n";
    const fs::path played = dir / "played";
    const fs::path watched = dir / "watched";
    const Ran run = Run("--headless --seed 12 --script " + script.string() + " --data-dir " +
                        played.string() + " --dump-state " + (played / "end.json").string());
    ASSERT_EQ(run.code, 0) << run.errors;
    const fs::path recording = RecordingOf(played);
    ASSERT_FALSE(recording.empty());
    // Neither the seed nor the script is given again: the recording alone has to lead to the same
    // end.
    const Ran replay = Run("--headless --replay " + recording.string() + " --data-dir " +
                           watched.string() + " --dump-state " + (watched / "end.json").string());
    ASSERT_EQ(replay.code, 0) << replay.errors;
    const nlohmann::json before = nlohmann::json::parse(ReadAll(played / "end.json"));
    const nlohmann::json after = nlohmann::json::parse(ReadAll(watched / "end.json"));
    EXPECT_EQ(after, before) << nlohmann::json::diff(before, after).dump().substr(0, 400);
    const nlohmann::json summary = nlohmann::json::parse(replay.lastLine);
    EXPECT_EQ(summary["runs"], 1);
    EXPECT_EQ(before["reward"]["due"], false) << "the reward the clock made due was taken";
    // Takes the frame count from the replay's summary and the frame from the first game's state,
    // so it ties the two launches together.
    EXPECT_EQ(summary["frames"].get<long long>(), before["frame"].get<long long>());
}

// A game killed in the middle of its run: the recording holds the
// frames up to its last chunk, and the replay plays exactly those and stops.
TEST_F(Replays, ARecordingCutShortByAKilledGamePlaysToItsLastFrameAndStops)
{
    const fs::path played = dir / "played";
    // The helper is handed this folder before the game has run in it, so it is made here.
    fs::create_directories(played);
    const testsupport::KilledGame killed = testsupport::RunScriptAndKill(
        played, {"--seed", "8", "--data-dir", played.string()},
        "wait 1\ntap ConsentAgreeButton\nuntil Running 10\njump\nframes 400\n");
    // Had the game ended by itself, the recording would be whole and the rest would prove nothing
    // about a cut one.
    ASSERT_TRUE(killed.killed);
    const fs::path recording = RecordingOf(played);
    ASSERT_FALSE(recording.empty());
    game::Recording parsed;
    std::string why;
    // A recording that merely stops early still loads as Ok; cutShort is what tells it from a
    // complete one.
    ASSERT_EQ(game::ReplayFile::Load(recording.string(), parsed, why), game::ReplayFile::Status::Ok)
        << why;
    EXPECT_TRUE(parsed.cutShort);
    ASSERT_GT(parsed.frames, 0);
    // Not an equality: frames played after the last chunk was written are lost. A game seen at
    // frame 500 may leave a recording of 480.
    EXPECT_LE(parsed.frames, killed.state["frame"].get<long long>());

    const fs::path watched = dir / "watched";
    const Ran replay = Run("--headless --replay " + recording.string() + " --data-dir " +
                           watched.string() + " --dump-state " + (watched / "end.json").string());
    ASSERT_EQ(replay.code, 0) << replay.errors;
    const nlohmann::json end = nlohmann::json::parse(ReadAll(watched / "end.json"));
    EXPECT_EQ(end["frame"].get<long long>(), parsed.frames);
    const nlohmann::json summary = nlohmann::json::parse(replay.lastLine);
    EXPECT_EQ(summary["frames"].get<long long>(), parsed.frames);

    // Cut again by hand, inside a chunk past the first frames: it plays no
    // further than that chunk's start.
    const std::string bytes = ReadAll(recording);
    const fs::path half = dir / "half.thr";
    game::Recording halfParsed;
    // Starts at half the file and adds one byte a turn until the piece holds at least one frame:
    // of 1000 bytes it tries 500, 501 and so on, at most 999. Each piece tried must load as Ok, so
    // an end in mid-chunk does not count as damage.
    for (std::size_t cut = bytes.size() / 2; cut < bytes.size() && halfParsed.frames == 0; ++cut)
    {
        // Truncating replaces the previous piece, and the unnamed stream closes here, before Load
        // opens the file.
        std::ofstream(half, std::ios::binary | std::ios::trunc) << bytes.substr(0, cut);
        ASSERT_EQ(game::ReplayFile::Load(half.string(), halfParsed, why),
                  game::ReplayFile::Status::Ok);
    }
    // The loop also ends when it runs out of bytes; this tells that case from a piece with frames.
    ASSERT_GT(halfParsed.frames, 0);
    const Ran shorter = Run("--headless --replay " + half.string() + " --data-dir " +
                            (dir / "w2").string() + " --dump-state " + (dir / "w2.json").string());
    ASSERT_EQ(shorter.code, 0) << shorter.errors;
    const nlohmann::json halfEnd = nlohmann::json::parse(ReadAll(dir / "w2.json"));
    EXPECT_EQ(halfEnd["frame"].get<long long>(), halfParsed.frames);
    // Shows that the second cut really lost frames, so the replay just checked was not the earlier
    // one over again.
    EXPECT_LT(halfParsed.frames, parsed.frames);
}

// One kind of bad file: what labels it in failures, make puts it in the folder where needed and
// returns the path to replay.
struct Refused
{
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture; the folder and the good
    // recording's bytes reach them as arguments.
    std::string (*make)(const fs::path& dir, const std::string& good);
};

TEST_F(Replays, WhatIsNotAWholeRecordingOfThisGameIsRefusedWithCode4)
{
    const fs::path played = dir / "played";
    ASSERT_EQ(Run("--headless --autoplay --runs 1 --landings-per-run 2 --seed 2 --data-dir " +
                  played.string())
                  .code,
              0);
    const std::string good = ReadAll(RecordingOf(played));
    // An empty path from RecordingOf reads as no bytes and stops here. It also makes sure that the
    // offsets changed below, 4 and the middle, exist.
    ASSERT_GT(good.size(), 64u);
    const std::vector<Refused> cases = {
        {"missing",
         [](const fs::path& d, const std::string&) { return (d / "none.thr").string(); }},
        {"a folder", [](const fs::path& d, const std::string&) { return d.string(); }},
        {"a play script",
         [](const fs::path& d, const std::string&)
         {
             // Carries the recordings' own extension, so the refusal has to come from the content
             // and not from the name.
             std::ofstream(d / "s.thr") << "tap PlayButton\n";
             return (d / "s.thr").string();
         }},
        {"another format version",
         [](const fs::path& d, const std::string& g)
         {
             std::string b = g;
             // Only the byte at offset 4 is changed and the rest stays good, so nothing else can
             // be the ground for refusing the file.
             b[4] = 2;
             std::ofstream(d / "v.thr", std::ios::binary) << b;
             return (d / "v.thr").string();
         }},
        {"a damaged chunk",
         [](const fs::path& d, const std::string& g)
         {
             std::string b = g;
             // XOR with a value other than zero changes any byte, for example 0x0F to 0x5A, where
             // a fixed value might already be there. The length stays the same, so the file is not
             // simply a shorter one.
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x55);
             std::ofstream(d / "d.thr", std::ios::binary) << b;
             return (d / "d.thr").string();
         }},
        {"another game version",
         [](const fs::path& d, const std::string& g)
         {
             game::Recording r;
             std::string why;
             game::ReplayFile::Parse(reinterpret_cast<const std::uint8_t*>(g.data()), g.size(), r,
                                     why);
             // The header is read from the good recording and written anew with this one field
             // changed, so the start stays well formed. No frames follow it: the refusal has to
             // come from the header.
             r.header.gameVersion = "0.0.1-older";
             std::vector<std::uint8_t> bytes;
             game::ReplayFile::WriteStart(r.header, bytes);
             // Written with an explicit length, as the bytes may contain zeros.
             std::ofstream(d / "o.thr", std::ios::binary)
                 .write(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()));
             return (d / "o.thr").string();
         }},
    };
    for (const Refused& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string file = c.make(dir, good);
        const Ran ran = Run("--headless --replay " + file + " --data-dir " + (dir / "w").string());
        EXPECT_EQ(ran.code, 4) << ran.errors;
        // The message has to name the very path that was passed, so a player can tell which file
        // was refused.
        EXPECT_NE(ran.errors.find("cannot replay " + file), std::string::npos) << ran.errors;
        // Run stores every line it reads, so an empty lastLine means that nothing at all came on
        // standard output.
        EXPECT_TRUE(ran.lastLine.empty()) << "no summary for a refused file: " << ran.lastLine;
    }
}

// Every row of both databases and the analytics file as text, for comparing.
std::string SavedValues(const fs::path& data)
{
    std::string all;
    for (const char* db : {"prefs.sqlite", "games_service.sqlite"})
    {
        // Opened read-only, so taking the dump cannot itself change what is compared. Errors from
        // sqlite3 go into the text too, where they show up in a failure message.
        const std::string cmd = "sqlite3 -readonly " + (data / db).string() + " .dump 2>&1";
        std::FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe)
            return "";
        // Pieces are appended, not replaced as in Run, so rows longer than the buffer come through
        // whole.
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) all += buffer;
        pclose(pipe);
    }
    // An analytics file that does not exist adds nothing to the text.
    return all + ReadAll(data / "analytics.jsonl");
}

// Watching the run in the player's own data folder: the run it shows won
// diamonds, scored a best, moved achievements and sent analytics, and not
// one of those values changes again.
TEST_F(Replays, WatchingARunInThePlayersOwnFolderChangesNoSavedValue)
{
    const fs::path data = dir / "player";
    ASSERT_EQ(Run("--headless --autoplay --runs 2 --seed 21 --data-dir " + data.string()).code, 0);
    const fs::path recording = RecordingOf(data);
    ASSERT_FALSE(recording.empty());
    const std::string before = SavedValues(data);
    // Two failed dumps could be equal as well. Finding both keys first shows that the text really
    // holds the player's saves.
    ASSERT_NE(before.find("PlayerBestScore"), std::string::npos) << before.substr(0, 400);
    ASSERT_NE(before.find("PlayerDiamonds"), std::string::npos);
    // Unlike the other tests, the replay gets the folder the run was played in, so anything it
    // saved would land on the player's values.
    const Ran replay =
        Run("--headless --replay " + recording.string() + " --data-dir " + data.string());
    ASSERT_EQ(replay.code, 0) << replay.errors;
    EXPECT_EQ(SavedValues(data), before);
    // RecordingOf gives a path only when there is a single entry, so a second recording would turn
    // it into an empty path and fail here.
    EXPECT_EQ(RecordingOf(data), recording) << "the replay added no recording";
}

}  // namespace

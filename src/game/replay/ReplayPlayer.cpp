/*
 * Replays a recording by loading it, checking that it fits this build, and stepping a Harness set
 * up from its header. The cursor walks the records and gives each frame its time step, while the
 * tally counts what the game does. The first frame is prepared in the beforeFirstFrame callback
 * and the loop handles those after it, so both must keep the cursor's calls in step with the
 * frames. The outputs are written after the last frame, from the state it left.
 */
#include "game/replay/ReplayPlayer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "game/replay/ReplayCursor.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/RunTally.h"
#include "game/scene/Harness.h"

namespace game
{

namespace
{
using Kind = ReplayRecord::Kind;

// The command line's replay also starts the tally where a bot's session
// began and says once when the window was resized during the run.
class Cursor : public ReplayCursor
{
public:
    Cursor(const Recording& recording, RunTally& tally)
        : ReplayCursor(recording.records), tally_(tally)
    {
    }

private:
    void OnOther(const ReplayRecord& r) override
    {
        // A recorded TallyStart sets the counts going at the same point of the replay, which is
        // why Play must not start them earlier when such a record exists.
        if (r.kind == Kind::TallyStart)
            tally_.Start();
        else if (r.kind == Kind::Screen && !resizeSaid_ &&
                 (r.width != engine::Screen::width() || r.height != engine::Screen::height()))
        {
            resizeSaid_ = true;
            engine::Log::Warning(
                "Replay: the window was resized during the run; the "
                "replay keeps the size it began with");
        }
    }

    RunTally& tally_;
    bool resizeSaid_ = false;
};

// Sends one line to both stderr and the log and returns the exit code, so Play can refuse in a
// single return statement.
int Refuse(const std::string& path, const std::string& why)
{
    const std::string line = "cannot replay " + path + ": " + why;
    std::fprintf(stderr, "tailhop: %s\n", line.c_str());
    engine::Log::Error("Replay: " + line);
    return ReplayPlayer::kRefused;
}
}  // namespace

int ReplayPlayer::Play(const std::string& path, const ReplayPlayOptions& options,
                       AutoplaySummary& summary)
{
    Recording recording;
    std::string why;
    const ReplayFile::Status status = ReplayFile::Load(path, recording, why);
    if (status != ReplayFile::Status::Ok)
        return Refuse(path, std::string(ReplayFile::StatusName(status)) + ", " + why);
    // The versions must match exactly. A file that loads without error is still refused when
    // another version recorded it.
    if (recording.header.gameVersion != engine::Application::version())
        return Refuse(path, "recorded by tailhop " + recording.header.gameVersion + ", this is " +
                                engine::Application::version());
    RunTally tally;
    Cursor cursor(recording, tally);
    HarnessOptions o;
    o.dataDir = options.dataDir;
    o.window = options.window;
    o.maxFps = options.maxFps;
    o.soundCacheDir = options.soundCacheDir;
    o.record = false;
    o.replay = &recording.header;
    bool any = false;
    bool tallyMarked = false;
    // The whole recording is searched beforehand, because the choice of where to start the tally
    // has to be made before the first frame, and the mark may come later.
    for (const ReplayRecord& r : recording.records)
        tallyMarked = tallyMarked || r.kind == Kind::TallyStart;
    // The callback holds references to the tally, the cursor and the flag. They are declared
    // before the harness and so outlive it.
    o.beforeFirstFrame = [&]
    {
        // A run played by hand counts from its first frame; a bot's
        // session from where it began (the record says).
        if (!tallyMarked)
            tally.Start();
        engine::Application& app = engine::Application::Instance();
        app.SetDeviceInputIgnored(true);
        app.SetBackKeyHandler(&engine::Application::Quit);
        // Slices as the recording says, never by this machine's clock.
        engine::SceneManager::SetLoadBudget(0.0);
        // Stays false when the recording has no frame at all, and the loop below then never runs.
        any = cursor.ToNextFrame();
        app.SetNextFrameDuration(cursor.frameTime());
        cursor.TakeFrame();
    };
    Harness harness(o);
    if (!harness.ok())
        return 1;
    engine::Log::SetEcho(true);
    engine::Application& app = engine::Application::Instance();
    // ToNextFrame is tested last, so once a quit is requested the cursor moves no further.
    while (any && !app.quitRequested() && cursor.ToNextFrame())
    {
        // The time step must be set before Step, which runs the frame that uses it; the cursor's
        // frame is taken only afterwards.
        app.SetNextFrameDuration(cursor.frameTime());
        harness.Step(1);
        cursor.TakeFrame();
    }
    // Reached when the replay ended before its TallyStart record. Starting and stopping at once
    // gives a summary of zeros, with no frames counted.
    if (!tally.counting())
        tally.Start();
    // Stopping fixes the frame count here, before the output steps below.
    tally.Stop();
    summary = tally.Summary();
    if (recording.cutShort)
        engine::Log::Info("Replay: " + path + " was cut short; played its " +
                          std::to_string(recording.frames) + " frames");
    int code = 0;
    // A failed screenshot does not prevent the state dump or Finish; each is still tried, and one
    // failure is enough for exit code 1.
    if (!options.screenshot.empty() && !harness.Screenshot(options.screenshot))
        code = 1;
    if (!options.dumpState.empty() && !harness.DumpTo(options.dumpState))
    {
        std::fprintf(stderr, "tailhop: cannot write the state dump %s: %s\n",
                     options.dumpState.c_str(), std::strerror(errno));
        code = 1;
    }
    if (!harness.Finish())
        code = code ? code : 1;
    return code;
}

}  // namespace game

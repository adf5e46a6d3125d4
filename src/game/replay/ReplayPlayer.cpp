#include "game/replay/ReplayPlayer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/RunTally.h"
#include "game/scene/Harness.h"
#include "platform/clock/DeviceClock.h"

namespace game
{

namespace
{
using Kind = ReplayRecord::Kind;

// Walks the records, doing what each says before a frame; stops at frames.
class Cursor
{
public:
    Cursor(const Recording& recording, RunTally& tally) : records_(recording.records), tally_(tally)
    {
    }

    // Applies what comes before the next frame; false at the end.
    bool ToNextFrame()
    {
        while (next_ < records_.size())
        {
            const ReplayRecord& r = records_[next_];
            if (r.kind == Kind::Frames)
            {
                if (used_ < r.count)
                {
                    // The last frame of a run may be followed by what its
                    // scene load did, which the frame must repeat.
                    const bool last = used_ + 1 == r.count;
                    if (last && next_ + 1 < records_.size() &&
                        records_[next_ + 1].kind == Kind::LoadSlices)
                        engine::Engine::Instance().SetNextLoadSlices(
                            static_cast<int>(records_[next_ + 1].count));
                    return true;
                }
                used_ = 0;
                ++next_;
                continue;
            }
            Apply(r);
            ++next_;
        }
        return false;
    }
    // The frame ToNextFrame stopped at is run.
    void TakeFrame() { ++used_; }
    double frameTime() const { return frameTime_; }

private:
    void Apply(const ReplayRecord& r)
    {
        switch (r.kind)
        {
            case Kind::FrameTime:
                frameTime_ = r.seconds;
                break;
            case Kind::Input:
                engine::InputState::Instance().Queue(r.event);
                break;
            case Kind::Focus:
                engine::Application::Instance().SetFocus(r.flag);
                break;
            case Kind::ClockMove:
                platform::DeviceClock::MoveBy(r.seconds);
                break;
            case Kind::Action:
                if (r.count == static_cast<std::uint64_t>(ReplayAction::DrawAgain))
                    engine::Application::Instance().renderer()->DrawFrame();
                else
                    AutoplaySession::MarkTutorialDone();
                break;
            case Kind::TallyStart:
                tally_.Start();
                break;
            case Kind::Screen:
                if (!resizeSaid_ &&
                    (r.width != engine::Screen::width() || r.height != engine::Screen::height()))
                {
                    resizeSaid_ = true;
                    engine::Log::Warning(
                        "Replay: the window was resized during the run; the "
                        "replay keeps the size it began with");
                }
                break;
            default:
                break;
        }
    }

    const std::vector<ReplayRecord>& records_;
    RunTally& tally_;
    std::size_t next_ = 0;
    std::uint64_t used_ = 0;
    double frameTime_ = 1.0 / 60.0;
    bool resizeSaid_ = false;
};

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
    for (const ReplayRecord& r : recording.records)
        tallyMarked = tallyMarked || r.kind == Kind::TallyStart;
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
        any = cursor.ToNextFrame();
        app.SetNextFrameDuration(cursor.frameTime());
        cursor.TakeFrame();
    };
    Harness harness(o);
    if (!harness.ok())
        return 1;
    engine::Log::SetEcho(true);
    engine::Application& app = engine::Application::Instance();
    while (any && !app.quitRequested() && cursor.ToNextFrame())
    {
        app.SetNextFrameDuration(cursor.frameTime());
        harness.Step(1);
        cursor.TakeFrame();
    }
    if (!tally.counting())
        tally.Start();
    tally.Stop();
    summary = tally.Summary();
    if (recording.cutShort)
        engine::Log::Info("Replay: " + path + " was cut short; played its " +
                          std::to_string(recording.frames) + " frames");
    int code = 0;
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

/*
 * Turns the engine's callbacks into a stream of records and writes it to one file. Input, focus
 * and frame callbacks go through Add into pending_, and WriteChunk packs those bytes into chunk_
 * and sends them to the descriptor. Frames with nothing new to say are only counted, then stored
 * as a single record just before the next one of another kind, which keeps the order of events and
 * frames. Begin registers the recorder with the engine and Finish takes it off again, so callbacks
 * arrive only between the two.
 */
#include "game/replay/RunRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"

namespace game
{

namespace
{
// write may accept only part of the data, so the loop moves on by what was taken until nothing is
// left. An interrupted call is repeated, and a result of zero counts as failure so the loop cannot
// spin for ever.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool InRun(GameState state)
{
    return state == GameState::Running || state == GameState::Paused ||
           state == GameState::UnPausing || state == GameState::Continue;
}
}  // namespace

RunRecorder::~RunRecorder()
{
    Finish();
}

bool RunRecorder::Begin(const std::string& path, const ReplayHeader& header)
{
    // Closes a recording still in progress, so its end is written and its descriptor is not lost
    // when fd_ is replaced.
    Finish();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        engine::Log::Warning("Replays: cannot record the run to " + path + " (" +
                             std::strerror(errno) + "); it is played unrecorded");
        return false;
    }
    pending_.clear();
    // The size limit is checked only after a frame, so a burst of events within one can pass
    // kChunkBytes; the larger reserve leaves room for it without a new allocation.
    pending_.reserve(64 * 1024);
    chunk_.clear();
    chunk_.reserve(66 * 1024);
    ReplayFile::WriteStart(header, chunk_);
    if (!WriteAll(fd, chunk_.data(), chunk_.size()))
    {
        engine::Log::Warning("Replays: cannot write " + path + " (" + std::strerror(errno) +
                             "); the run is played unrecorded");
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    // The members change only once the header is on disk, so after either failure above
    // recording() is false and no observer has been registered.
    fd_ = fd;
    path_ = path;
    lastFinger_ = 0;
    // No real time step is negative, so the first frame always differs from this and records its
    // own step. The screen size starts from the header instead, and is recorded only when it
    // changes.
    frameTime_ = -1.0;
    screenWidth_ = header.screenWidth;
    screenHeight_ = header.screenHeight;
    idleFrames_ = 0;
    framesSinceChunk_ = 0;
    frames_ = 0;
    wasInRun_ = false;
    runScore_ = 0;
    writeFailed_ = false;
    active_ = this;
    engine::InputState::Instance().SetObserver(this);
    engine::Application::Instance().SetFocusObserver(this);
    engine::Engine::Instance().AddSystem(this);
    return true;
}

void RunRecorder::Finish()
{
    // Makes a second call harmless, such as the destructor's after an explicit Finish.
    if (fd_ < 0)
        return;
    // Taken off the engine first, so no callback can add a record behind the closing one.
    engine::Engine::Instance().RemoveSystem(this);
    engine::InputState::Instance().SetObserver(nullptr);
    engine::Application::Instance().SetFocusObserver(nullptr);
    if (active_ == this)
        active_ = nullptr;
    ReplayRecord end;
    end.kind = ReplayRecord::Kind::End;
    end.count = static_cast<std::uint64_t>(frames_);
    Add(end);
    WriteChunk();
    ::close(fd_);
    fd_ = -1;
}

void RunRecorder::Note(const ReplayRecord& record)
{
    // Without an active recorder the record is dropped, so callers such as WallClockSync need not
    // check for one.
    if (active_)
        active_->Add(record);
}

void RunRecorder::Add(const ReplayRecord& record)
{
    // The waiting frames came before this record and must be stored before it: three quiet frames
    // and then a key give a Frames record of 3, then the Input record.
    FlushIdle();
    ReplayFile::WriteRecord(record, lastFinger_, pending_);
}

void RunRecorder::FlushIdle()
{
    if (idleFrames_ == 0)
        return;
    ReplayRecord frames;
    frames.kind = ReplayRecord::Kind::Frames;
    frames.count = idleFrames_;
    idleFrames_ = 0;
    ReplayFile::WriteRecord(frames, lastFinger_, pending_);
}

void RunRecorder::OnInputQueued(const engine::InputEvent& event)
{
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::Input;
    r.event = event;
    Add(r);
}

void RunRecorder::OnFocusChanged(bool hasFocus)
{
    ReplayRecord r;
    r.kind = ReplayRecord::Kind::Focus;
    r.flag = hasFocus;
    Add(r);
}

void RunRecorder::PreFrame()
{
    const double dt = engine::Time::unscaledDeltaTimeAsDouble();
    // Compared exactly, since even a tiny difference would change the replay. Steps of 1/60 for
    // three frames and then 1/30 are stored as FrameTime, Frames 3, FrameTime, Frames 1.
    if (dt != frameTime_)
    {
        frameTime_ = dt;
        ReplayRecord r;
        r.kind = ReplayRecord::Kind::FrameTime;
        r.seconds = dt;
        Add(r);
    }
    if (engine::Screen::width() != screenWidth_ || engine::Screen::height() != screenHeight_)
    {
        screenWidth_ = engine::Screen::width();
        screenHeight_ = engine::Screen::height();
        ReplayRecord r;
        r.kind = ReplayRecord::Kind::Screen;
        r.width = screenWidth_;
        r.height = screenHeight_;
        Add(r);
    }
    // Counted after the records above, so a new time step or screen size stands before the frame
    // it applies to. What PostFrame adds stands after that frame.
    ++idleFrames_;
    ++frames_;
}

// A run lasts while the state is one of a run's (a pause and the continue
// offer included); its score is the highest seen in it, since the state
// that ends it may last less than a frame and the menu's score is reset.
void RunRecorder::WatchRunEnd()
{
    const GameState state = GameManager::State();
    const bool inRun = InRun(state);
    if (inRun)
        if (const Player* player = GameManager::Player())
            runScore_ = std::max(runScore_, player->CurrentScore());
    // Only the change from in a run to out of one writes a record. Scores of 7 and 9 followed by
    // the menu give one RunEnd with 9, as the menu's own score is not sampled.
    if (wasInRun_ && !inRun)
    {
        ReplayRecord r;
        r.kind = ReplayRecord::Kind::RunEnd;
        r.count = static_cast<std::uint64_t>(runScore_);
        Add(r);
        runScore_ = 0;
    }
    wasInRun_ = inRun;
}

void RunRecorder::PostFrame()
{
    // A window loads a scene in slices for as long as a frame's budget
    // lasts: how many is the wall clock's say, so the recording keeps it.
    const engine::Engine& engine = engine::Engine::Instance();
    if (engine.loadBudget() > 0.0 && engine.loadSlicesLastFrame() > 0)
    {
        ReplayRecord r;
        r.kind = ReplayRecord::Kind::LoadSlices;
        r.count = static_cast<std::uint64_t>(engine.loadSlicesLastFrame());
        Add(r);
    }
    WatchRunEnd();
    // Whichever limit comes first: 120 frames is two seconds at 60 frames a second, and busy input
    // reaches the byte limit sooner.
    if (++framesSinceChunk_ >= kChunkFrames || pending_.size() >= kChunkBytes)
        WriteChunk();
}

void RunRecorder::WriteChunk()
{
    // Counted frames are not yet in pending_. Without this the chunk would stop at the last other
    // record, and Flush would not reach the latest frame.
    FlushIdle();
    framesSinceChunk_ = 0;
    if (pending_.empty() || writeFailed_)
        return;
    chunk_.clear();
    ReplayFile::WriteChunk(pending_, chunk_);
    pending_.clear();
    if (!WriteAll(fd_, chunk_.data(), chunk_.size()))
    {
        // The run goes on; the file keeps what it had (a cut chunk reads as the end).
        writeFailed_ = true;
        engine::Log::Warning("Replays: cannot write " + path_ + " (" + std::strerror(errno) +
                             "); the recording stops here");
    }
}

}  // namespace game

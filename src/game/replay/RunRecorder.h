#pragma once
// Records the run as it is played: every input event as a source queues it,
// every focus change, each frame's time step, the device clock's moves and a
// tool's steps outside input, after a header saying how the run began. The
// bytes go to the file in checksummed chunks every couple of seconds (and at
// the end), so a killed game keeps its run up to the last chunk; between
// chunks a frame only appends to a buffer reserved at the start.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "game/replay/ReplayFile.h"

namespace game
{

class RunRecorder : public engine::EngineSystem,
                    public engine::InputObserver,
                    public engine::FocusObserver
{
public:
    // A chunk is written once this many bytes wait, or after this many frames.
    static constexpr std::size_t kChunkBytes = 2048;
    static constexpr int kChunkFrames = 120;

    RunRecorder() = default;
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Creates `path` (never through a link, never over a file) and starts
    // recording from the next frame. False, with a log line, when the file
    // cannot be made; the game plays on unrecorded.
    bool Begin(const std::string& path, const ReplayHeader& header);
    // The clean end: the closing record, the last chunk, the file closed.
    void Finish();
    // Writes what waits now: the file then holds the run to the last frame
    // (a test that fails keeps a copy of it).
    void Flush() { WriteChunk(); }
    bool recording() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    long long frames() const { return frames_; }

    // The recorder of the run in progress, or null (replays record nothing).
    static RunRecorder* Active() { return active_; }
    // Says what happened between frames outside input (a no-op without one).
    static void Note(const ReplayRecord& record);

    void OnInputQueued(const engine::InputEvent& event) override;
    void OnFocusChanged(bool hasFocus) override;
    void PreFrame() override;
    void PostFrame() override;
    // Before the input system, so the frame's events are already taken.
    int order() const override { return -2000; }

private:
    void Add(const ReplayRecord& record);
    void FlushIdle();
    void WriteChunk();
    void WatchRunEnd();

    static inline RunRecorder* active_ = nullptr;
    int fd_ = -1;
    std::string path_;
    std::vector<std::uint8_t> pending_;
    std::vector<std::uint8_t> chunk_;
    std::int64_t lastFinger_ = 0;
    double frameTime_ = -1.0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::uint64_t idleFrames_ = 0;
    int framesSinceChunk_ = 0;
    long long frames_ = 0;
    bool wasInRun_ = false;
    int runScore_ = 0;
    bool writeFailed_ = false;
};

}  // namespace game

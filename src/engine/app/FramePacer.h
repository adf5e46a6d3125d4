#pragma once
// The schedule of a window's paced frames: each frame starts one period
// after the one before. A present that waits for the display (vsync that
// works) comes back at or after the next start, and nothing is slept; where
// presenting does not wait (vsync off, an X server or a software renderer
// without it) the rest of the frame is slept off, so frames come at the
// frame rate instead of as fast as they can be drawn. A late frame starts
// the schedule again at once rather than hurrying the frames after it.
namespace engine
{

class FramePacer
{
public:
    // Seconds to sleep at `now` (seconds, any origin) after a frame, for
    // frames of `period` seconds.
    double RestAfterFrame(double now, double period);
    // The next frame starts a new schedule (after unpaced frames).
    void Reset() { started_ = false; }

private:
    bool started_ = false;
    double next_ = 0;  // when the next frame starts
};

}  // namespace engine

#pragma once
// Game time and real time of the current frame. Scaled time stops when the
// time scale is 0 (menus, pause); real time always runs.
namespace engine
{

class Time
{
public:
    // Inside FixedUpdate and physics callbacks these return the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static double unscaledDeltaTimeAsDouble() { return unscaledDelta_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float dt) { fixedDelta_ = dt; }
    static float time();
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double timeAsDouble() { return time_; }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static int frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    // Frames longer than this are clamped so one hitch cannot explode the simulation.
    static float maximumDeltaTime() { return maximumDelta_; }
    static int maxFixedStepsPerFrame() { return maxFixedSteps_; }
    // How far this frame stands between the last fixed step and the next,
    // 0 to 1: the time still in the accumulator, in fixed steps. What moves
    // with the physics is drawn this far from its pose before the last step
    // towards its pose after it.
    static float fixedStepFraction();
    static void SetMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n; }

    // Driven by the engine's frame loop.
    static void BeginFrame(double unscaledDt);
    // How many fixed steps this frame runs; consumes the accumulator.
    static int TakeFixedSteps();
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();

private:
    static inline double unscaledDelta_ = 0.0;
    static inline double delta_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDelta_ = 0.02f;
    static inline double time_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double accumulator_ = 0.0;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline float maximumDelta_ = 1.0f / 3.0f;
    static inline int maxFixedSteps_ = 8;
};

}  // namespace engine

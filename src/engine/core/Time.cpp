/*
 * Turns the length of each frame into a scaled clock, a real one and a count of fixed steps.
 * BeginFrame feeds the accumulator that TakeFixedSteps drains; each step it counts is then run
 * between BeginFixedStep and EndFixedStep, whose flag switches deltaTime and time to the fixed
 * values.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine
{

float Time::deltaTime()
{
    return inFixedStep_ ? fixedDelta_ : static_cast<float>(delta_);
}

float Time::time()
{
    return static_cast<float>(inFixedStep_ ? fixedTime_ : time_);
}

float Time::fixedStepFraction()
{
    if (fixedDelta_ <= 0.0f)
        return 1.0f;
    const double f = accumulator_ / static_cast<double>(fixedDelta_);
    // The tolerance in TakeFixedSteps can leave the accumulator a hair below zero, hence the lower
    // clamp.
    return static_cast<float>(std::clamp(f, 0.0, 1.0));
}

void Time::SetTimeScale(float scale)
{
    timeScale_ = std::max(0.0f, scale);
}

void Time::BeginFrame(double unscaledDt)
{
    unscaledDt = std::clamp(unscaledDt, 0.0, static_cast<double>(maximumDelta_));
    unscaledDelta_ = unscaledDt;
    delta_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += delta_;
    accumulator_ += delta_;
    ++frameCount_;
}

int Time::TakeFixedSteps()
{
    // A small tolerance keeps 50 steps per second exact despite rounding.
    const double step = fixedDelta_;
    int steps = 0;
    while (accumulator_ + 1e-9 >= step && steps < maxFixedSteps_)
    {
        accumulator_ -= step;
        ++steps;
    }
    // A frame of 1/3 s at 0.02 s a step runs 8 steps (0.16 s); the remaining 0.173 s is dropped,
    // so fixedTime_ falls behind time_.
    if (steps == maxFixedSteps_ && accumulator_ >= step)
        accumulator_ = 0.0;  // drop the backlog rather than spiral
    return steps;
}

void Time::BeginFixedStep()
{
    inFixedStep_ = true;
    fixedTime_ += fixedDelta_;
}

void Time::EndFixedStep()
{
    inFixedStep_ = false;
}

void Time::Reset()
{
    unscaledDelta_ = delta_ = 0.0;
    timeScale_ = 1.0f;
    fixedDelta_ = 0.02f;
    time_ = fixedTime_ = unscaledTime_ = accumulator_ = 0.0;
    frameCount_ = 0;
    inFixedStep_ = false;
    maxFixedSteps_ = 8;
}

}  // namespace engine

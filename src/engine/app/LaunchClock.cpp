/*
 * Subtracts a start reading, taken during static initialisation, from the steady clock, so changes
 * to the wall clock cannot disturb the result.
 */
#include "engine/app/LaunchClock.h"

#include <chrono>
#include <cmath>

namespace engine
{
namespace
{
const std::chrono::steady_clock::time_point kLaunch = std::chrono::steady_clock::now();
}  // namespace

double LaunchClock::Seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kLaunch).count();
}

long LaunchClock::Milliseconds()
{
    return std::lround(Seconds() * 1000.0);
}

}  // namespace engine

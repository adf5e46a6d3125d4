#pragma once
// Time since the process was launched, for start-up measures. The clock is
// read while the program's static objects are made, a few milliseconds after
// the process began (the loader's work comes before it).
namespace engine
{

class LaunchClock
{
public:
    static double Seconds();
    static long Milliseconds();
};

}  // namespace engine

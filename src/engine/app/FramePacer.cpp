/*
 * Measures each rest against a running start time, so a slight oversleep shortens the next rest.
 */
#include "engine/app/FramePacer.h"

namespace engine
{

double FramePacer::RestAfterFrame(double now, double period)
{
    next_ += period;
    if (!started_ || now > next_)
        next_ = now;
    started_ = true;
    return next_ - now;
}

}  // namespace engine

// The resume wait's count: three even thirds of the wait, 3 first, 1 last,
// never 0 or 4 at its ends.
#include "game/ui/ResumeCountdown.h"

#include <gtest/gtest.h>

namespace
{
using game::ResumeCountdown;

TEST(ResumeCountdown, CountsThreeEvenThirdsOfTheWait)
{
    struct Case
    {
        double elapsed;
        int number;
    } cases[] = {
        {0.0, 3},  {0.2, 3},  {0.26, 2}, {0.49, 2}, {0.51, 1},
        {0.74, 1}, {0.75, 1}, {2.0, 1},  {-0.1, 3},  // a clock read before the wait's start
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResumeCountdown::NumberAt(c.elapsed, 0.75f), c.number) << c.elapsed;
}

}  // namespace

/*
 * Maps the modes to and from their lowercase names; matching is exact and case-sensitive, and a
 * text that matches none leaves the output as it was.
 */
#include "platform/games/GamesServiceMode.h"

namespace platform
{

bool ParseGamesServiceMode(std::string_view text, GamesServiceMode& out)
{
    if (text == "online")
        out = GamesServiceMode::Online;
    else if (text == "offline")
        out = GamesServiceMode::Offline;
    else if (text == "flaky")
        out = GamesServiceMode::Flaky;
    else
        return false;
    return true;
}

const char* GamesServiceModeName(GamesServiceMode mode)
{
    switch (mode)
    {
        case GamesServiceMode::Online:
            return "online";
        case GamesServiceMode::Offline:
            return "offline";
        case GamesServiceMode::Flaky:
            return "flaky";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "online";
}

}  // namespace platform

#pragma once
// Whether the local games service can be reached: sign-in and loading the
// achievements always succeed (online), always fail (offline), or fail at
// random, one time in two (flaky).
#include <string_view>

namespace platform
{

enum class GamesServiceMode
{
    Online,
    Offline,
    Flaky
};

// "online", "offline" or "flaky"; false for anything else.
bool ParseGamesServiceMode(std::string_view text, GamesServiceMode& out);
const char* GamesServiceModeName(GamesServiceMode mode);

}  // namespace platform

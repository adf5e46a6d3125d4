#pragma once
// What the local ad client's loading reports: always a video (fill), never
// (nofill), or every other attempt, starting with a failure (flaky).
#include <string_view>

namespace platform
{

enum class AdFillMode
{
    Fill,
    NoFill,
    Flaky
};

// "fill", "nofill" or "flaky"; false for anything else.
bool ParseAdFillMode(std::string_view text, AdFillMode& out);
const char* AdFillModeName(AdFillMode mode);

}  // namespace platform

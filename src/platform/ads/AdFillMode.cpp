/*
 * Maps each fill mode to a lower-case word and back, so what one function writes the other can
 * read.
 */
#include "platform/ads/AdFillMode.h"

namespace platform
{

// Matching is exact, so "Fill" is refused. On false, `out` is left as it was and a default set
// beforehand survives.
bool ParseAdFillMode(std::string_view text, AdFillMode& out)
{
    if (text == "fill")
        out = AdFillMode::Fill;
    else if (text == "nofill")
        out = AdFillMode::NoFill;
    else if (text == "flaky")
        out = AdFillMode::Flaky;
    else
        return false;
    return true;
}

const char* AdFillModeName(AdFillMode mode)
{
    switch (mode)
    {
        case AdFillMode::Fill:
            return "fill";
        case AdFillMode::NoFill:
            return "nofill";
        case AdFillMode::Flaky:
            return "flaky";
    }
    return "fill";
}

}  // namespace platform

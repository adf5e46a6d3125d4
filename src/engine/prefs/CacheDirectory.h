#pragma once
// Where the game keeps what it can always make again (the synthesised sound
// bank): $XDG_CACHE_HOME/tailhop, else ~/.cache/tailhop. The web build keeps
// nothing there: the answer is empty.
#include <string>

namespace engine
{

class CacheDirectory
{
public:
    // A relative $XDG_CACHE_HOME is ignored, as the XDG rules ask.
    static std::string Resolve();
};

}  // namespace engine

/*
 * Builds the cache path from the environment alone, without creating the folder.
 */
#include "engine/prefs/CacheDirectory.h"

#include <cstdlib>

#include "engine/prefs/DataDirectory.h"

namespace engine
{

std::string CacheDirectory::Resolve()
{
#if defined(__EMSCRIPTEN__)
    return {};
#else
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // Unset, empty and relative values fall through to the home folder.
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/tailhop";
    return DataDirectory::HomeDirectory() + "/.cache/tailhop";
#endif
}

}  // namespace engine

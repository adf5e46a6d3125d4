#pragma once
// Files of the player's own (the save, the log, analytics): readable and
// writable by the owner only, whatever the umask or an older version made.
#include <cstdio>
#include <string>

namespace engine
{

class PrivateFile
{
public:
    // Opens `path` for appending, creating it with mode 0600 and tightening
    // an existing file of ours to owner-only. Null when it cannot be opened.
    static std::FILE* OpenForAppend(const std::string& path);
    // Clears the group and other bits of an existing file or folder of ours.
    static void Restrict(const std::string& path);
};

}  // namespace engine

#pragma once
// Files of the player's own (the save, the log, analytics): readable and
// writable by the owner only, whatever the umask or an older version made.
// A symbolic link where such a file should be is never followed: whatever
// it points at is not ours to read, write or change the mode of.
#include <cstdio>
#include <string>

namespace engine
{

class PrivateFile
{
public:
    // Opens `path` for appending, creating it with mode 0600 and tightening
    // an existing file of ours to owner-only. Null when it cannot be opened
    // (a symbolic link among them, errno ELOOP).
    static std::FILE* OpenForAppend(const std::string& path);
    // Clears the group and other bits of an existing file or folder of ours,
    // through a descriptor opened without following a link.
    static void Restrict(const std::string& path);
    // True when `path` itself is a symbolic link (dangling or not).
    static bool IsLink(const std::string& path);

    // Makes a SQLite file and its journals (`-wal`, `-shm`) safe to open by
    // name with SQLITE_OPEN_NOFOLLOW: refuses a link at any of the three,
    // tightens those of ours to owner-only and, with `create`, makes a
    // missing database file 0600 so SQLite gives its journals that mode too.
    // False with the reason in `error` when a link was found.
    // Only while this process has no connection to the file: closing any
    // descriptor of a file drops every lock the process holds on it.
    static bool PrepareDatabase(const std::string& path, bool create, std::string& error);

    // `folder` with every symbolic link resolved (SQLite refuses a path
    // that goes through one); `folder` itself when it cannot be resolved.
    static std::string RealFolder(const std::string& folder);
};

}  // namespace engine

/*
 * Opens, tightens and checks owner-only files. Permission changes go through an open descriptor,
 * so they apply to the very file that was opened even if the path is replaced meanwhile. Preparing
 * a database combines the link check, the creation and the tightening, in that order.
 */
#include "engine/core/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace engine
{
namespace
{
// Ours, with some group or other bit set: 0644 & 0077 is 0044, while 0600 gives 0 and needs no
// change.
bool IsOursAndOpen(const struct stat& info)
{
    return info.st_uid == getuid() && (info.st_mode & 0077) != 0;
}

void RestrictOpen(int fd)
{
    struct stat info
    {
    };
    // Keeps the owner's bits as they are: 0644 becomes 0600, a folder's 0755 becomes 0700.
    if (fstat(fd, &info) == 0 && IsOursAndOpen(info))
        fchmod(fd, info.st_mode & 0700);
}
}  // namespace

std::FILE* PrivateFile::OpenForAppend(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    RestrictOpen(fd);
    // From here the stream owns the descriptor and fclose closes it; only a failed fdopen leaves
    // it to be closed here.
    std::FILE* file = fdopen(fd, "a");
    if (!file)
        close(fd);
    return file;
}

void PrivateFile::Restrict(const std::string& path)
{
    // O_NONBLOCK: a FIFO put where a file should be must not hang the game.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // A missing file is no error: PrepareDatabase calls this for journals that may not exist yet.
    if (fd < 0)
        return;
    RestrictOpen(fd);
    close(fd);
}

bool PrivateFile::IsLink(const std::string& path)
{
    struct stat info
    {
    };
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool PrivateFile::PrepareDatabase(const std::string& path, bool create, std::string& error)
{
    // All three names are checked before anything is created or changed, so a refusal leaves the
    // files as they were.
    for (const char* suffix : {"", "-wal", "-shm"})
        if (IsLink(path + suffix))
        {
            error = path + suffix + " is a symbolic link; it is left alone";
            return false;
        }
    if (create)
    {
        // O_EXCL: made here, or already there (then tightened below).
        const int fd =
            open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0)
        {
            fchmod(fd, 0600);  // the umask may have taken bits away, never added any
            close(fd);
        }
    }
    for (const char* suffix : {"", "-wal", "-shm"}) Restrict(path + suffix);
    return true;
}

std::string PrivateFile::RealFolder(const std::string& folder)
{
    char resolved[PATH_MAX];
    return realpath(folder.c_str(), resolved) ? std::string(resolved) : folder;
}

}  // namespace engine

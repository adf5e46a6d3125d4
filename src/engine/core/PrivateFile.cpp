/*
 * Strips group and other permissions from files the current user owns, leaving other users' files
 * as they are.
 */
#include "engine/core/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{
namespace
{
bool IsOursAndOpen(const struct stat& info)
{
    return info.st_uid == getuid() && (info.st_mode & 0077) != 0;
}
}  // namespace

std::FILE* PrivateFile::OpenForAppend(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    struct stat info
    {
    };
    // Works on the open descriptor, so the file checked is the file changed; 0644 becomes 0600.
    if (fstat(fd, &info) == 0 && IsOursAndOpen(info))
        fchmod(fd, info.st_mode & 0700);
    std::FILE* file = fdopen(fd, "a");
    // On success the stream owns fd, so it is closed here only on failure.
    if (!file)
        close(fd);
    return file;
}

void PrivateFile::Restrict(const std::string& path)
{
    struct stat info
    {
    };
    if (stat(path.c_str(), &info) == 0 && IsOursAndOpen(info))
        chmod(path.c_str(), info.st_mode & 0700);
}

}  // namespace engine

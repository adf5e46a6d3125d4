#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine
{

bool OutputFile::Write(const std::string& path, std::string_view bytes, std::string& error)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail(fd, path, n < 0 ? errno : ENOSPC, error);
        done += static_cast<std::size_t>(n);
    }
    // Some file systems (NFS) only report a full disk at the close.
    if (close(fd) != 0)
        return Fail(-1, path, errno, error);
    return true;
}

// A file cut short is removed: nothing half written is left to be taken
// for the output. What is not a plain file (/dev/full) stays.
bool OutputFile::Fail(int fd, const std::string& path, int failure, std::string& error)
{
    struct stat info
    {
    };
    if (fd >= 0)
    {
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
            unlink(path.c_str());
        close(fd);
    }
    else if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        unlink(path.c_str());
    errno = failure;
    error = std::strerror(failure);
    return false;
}

bool OutputFile::ParentExists(const std::string& path, std::string& error)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return true;
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    struct stat info
    {
    };
    if (stat(parent.c_str(), &info) != 0)
    {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode))
    {
        errno = ENOTDIR;
        error = std::strerror(ENOTDIR);
        return false;
    }
    return true;
}

}  // namespace engine

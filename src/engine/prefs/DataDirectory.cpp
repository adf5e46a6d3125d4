#include "engine/prefs/DataDirectory.h"

#include "engine/core/PrivateFile.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/prefs/BrowserStorage.h"

namespace engine
{
namespace
{
constexpr const char* kAppFolder = "tailhop";

std::string EnvOrEmpty(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
}  // namespace

std::string DataDirectory::Resolve(const std::string& explicitDir)
{
    if (!explicitDir.empty())
        return explicitDir;
#if defined(__EMSCRIPTEN__)
    return BrowserStorage::kMountPoint;
#endif
    std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/')
        return xdg + "/" + kAppFolder;
    return HomeDirectory() + "/.local/share/" + kAppFolder;
}

std::string DataDirectory::HomeDirectory()
{
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty())
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

bool DataDirectory::Create(const std::string& path, std::string& error)
{
    if (path.empty())
    {
        error = "empty data directory path";
        return false;
    }
    // Make each missing ancestor in turn, shortest first.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
    {
        if (!MakeOne(path.substr(0, slash), error))
            return false;
    }
    return MakeOne(path, error) && MakePrivate(path, error);
}

// The folder holds the player's save: when it is ours, nobody else may list
// or enter it, whatever mode it was made with.
bool DataDirectory::MakePrivate(const std::string& path, std::string& error)
{
    struct stat info
    {
    };
    if (stat(path.c_str(), &info) != 0)
    {
        error = "cannot use data directory " + path + ": " + std::strerror(errno);
        return false;
    }
    PrivateFile::Restrict(path);
    return true;
}

bool DataDirectory::MakeOne(const std::string& path, std::string& error)
{
    if (path.empty() || path.back() == '/')
        return true;  // "a//b" or a trailing slash: nothing to make here
    struct stat info
    {
    };
    if (stat(path.c_str(), &info) == 0)
    {
        if (S_ISDIR(info.st_mode))
            return true;
        error = "cannot create data directory " + path + ": a file of that name exists";
        return false;
    }
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
    {
        error = "cannot create data directory " + path +
                ": it is a symbolic link to a place that does not exist";
        return false;
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
    {
        error = "cannot create data directory " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkdir honours the umask; set the mode explicitly so it is exactly 0700.
    chmod(path.c_str(), 0700);
    return true;
}

}  // namespace engine

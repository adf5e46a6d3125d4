#include "engine/prefs/DataDirectory.h"

#include <fcntl.h>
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
    if (!MakeOne(path, error))
        return false;
    struct stat info
    {
    };
    if (stat(path.c_str(), &info) != 0)
    {
        error = "cannot use data directory " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// A folder that exists is used as it is, whoever made it and wherever a
// link to it leads: its mode is the owner's choice, and a link's target may
// be a folder of the system's. Only a folder made here gets a mode.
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
    if (mkdir(path.c_str(), 0700) != 0)
    {
        if (errno == EEXIST)
            return true;  // made by someone else meanwhile: theirs, left as it is
        error = "cannot create data directory " + path + ": " + std::strerror(errno);
        return false;
    }
    MakePrivate(path);
    return true;
}

// mkdir honours the umask, which may have taken the owner's own bits: the
// new folder is set to exactly 0700, through a descriptor of the folder
// just made (never by name, which a link put in its place would redirect).
void DataDirectory::MakePrivate(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    fchmod(fd, 0700);
    close(fd);
}

}  // namespace engine

#include "engine/app/AssetDirectory.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace engine
{

namespace
{
// The files a start cannot do without: the English table (every other
// language falls back to it) and the art manifest.
constexpr const char* kRequired[] = {"i18n/en.json", "art/sprites.json"};

std::optional<std::string>& Cached()
{
    static std::optional<std::string> root;
    return root;
}

bool IsFile(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::string AssetDirectory::ExecutableDirectory()
{
    // SDL reads /proc/self/exe on Linux and the bundle path elsewhere; the
    // answer ends with a separator.
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    if (!dir.empty() && dir.back() == '/')
        dir.pop_back();
    return dir;
}

std::vector<std::string> AssetDirectory::Candidates()
{
    std::vector<std::string> out;
    if (const char* env = std::getenv("TAILHOP_DATA_DIR"); env && *env)
    {
        // An explicit override is the only candidate: falling back behind
        // the packager's back would hide a broken setting.
        out.emplace_back(env);
        return out;
    }
    const std::string exe = ExecutableDirectory();
    out.push_back(exe + "/assets");
    out.push_back(exe + "/../share/tailhop");
    return out;
}

bool AssetDirectory::Holds(const std::string& dir)
{
    for (const char* file : kRequired)
        if (!IsFile(dir + "/" + file))
            return false;
    return true;
}

const std::string& AssetDirectory::Root()
{
    std::optional<std::string>& root = Cached();
    if (!root)
    {
        root = std::string();
        for (const std::string& dir : Candidates())
            if (Holds(dir))
            {
                root = dir;
                break;
            }
    }
    return *root;
}

std::string AssetDirectory::Path(const std::string& relative)
{
    return Root() + "/" + relative;
}

bool AssetDirectory::Check(std::string& error)
{
    if (!Root().empty())
        return true;
    error = "the game data (";
    for (std::size_t i = 0; i < std::size(kRequired); ++i)
        error += (i ? ", " : "") + std::string(kRequired[i]);
    error += ") is in none of:";
    for (const std::string& dir : Candidates()) error += " " + dir;
    if (!std::getenv("TAILHOP_DATA_DIR"))
        error += " (set TAILHOP_DATA_DIR to the folder that holds it)";
    return false;
}

void AssetDirectory::Reset()
{
    Cached().reset();
}

}  // namespace engine

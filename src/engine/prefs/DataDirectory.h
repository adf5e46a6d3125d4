#pragma once
// Where the game keeps what it writes (saved preferences, log, analytics):
// an explicit --data-dir, else $XDG_DATA_HOME/tailhop, else
// ~/.local/share/tailhop.
#include <string>

namespace engine
{

class DataDirectory
{
public:
    // The directory to use. `explicitDir` wins when not empty. A relative
    // $XDG_DATA_HOME is ignored, as the XDG rules ask.
    static std::string Resolve(const std::string& explicitDir = "");

    // Creates `path` and its missing parents with mode 0700 (saved data is
    // private to the player). Folders that exist, `path` among them, keep
    // their mode; a link to a folder is used where it leads. A dangling
    // symbolic link is refused, not followed.
    // Returns false with a readable reason in `error` when it cannot be made.
    static bool Create(const std::string& path, std::string& error);

    // $HOME, else the account's home from the password database, else ".".
    static std::string HomeDirectory();

private:
    static bool MakeOne(const std::string& path, std::string& error);
    static void MakePrivate(const std::string& path);
};

}  // namespace engine

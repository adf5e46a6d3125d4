#pragma once
// Where the game's read-only data (art, text tables, fonts) lives, found
// relative to the executable so that a moved build or an installed copy
// plays alike:
//   $TAILHOP_DATA_DIR            when set (an override for packagers and tests)
//   <exe dir>/assets             the build tree
//   <exe dir>/../share/tailhop   an installed copy (bin/ next to share/)
#include <string>
#include <vector>

namespace engine
{

class AssetDirectory
{
public:
    // The directory in use; empty when none of the candidates holds the data.
    static const std::string& Root();
    // Root() + "/" + relative.
    static std::string Path(const std::string& relative);
    // False when no candidate holds the data, with a message naming what was
    // looked for and every place tried.
    static bool Check(std::string& error);

    // The candidates in the order they are tried (for messages and tests).
    static std::vector<std::string> Candidates();
    // Whether `dir` holds the files the game cannot start without.
    static bool Holds(const std::string& dir);
    // Forgets the resolved root (tests that change the environment).
    static void Reset();

private:
    static std::string ExecutableDirectory();
};

}  // namespace engine

/*
 * Need logs and counts the missing links of one build, Finish adds that count to the running total
 * and clears it for the next build, and Reset zeroes both.
 */
#include "game/scene/SceneWiring.h"

#include <cstring>

#include "engine/core/Log.h"

namespace game
{
namespace
{
// From "src/" on: the build directory's relative prefix says nothing.
const char* SourcePath(const char* file)
{
    const char* src = std::strstr(file, "src/");
    if (!src)
        src = std::strstr(file, "tests/");
    return src ? src : file;
}
}  // namespace

bool SceneWiring::Need(bool present, const char* what, const char* file, int line)
{
    // Compares text, not pointers, because dropped_ is a std::string.
    if (present && dropped_ != what)
        return true;
    ++pending_;
    engine::Log::Error(std::string(SourcePath(file)) + ":" + std::to_string(line) +
                       ": scene wiring: " + what + " is missing");
    return false;
}

int SceneWiring::Finish()
{
    const int missing = pending_;
    pending_ = 0;
    broken_ += missing;
    return missing;
}

void SceneWiring::Reset()
{
    pending_ = 0;
    broken_ = 0;
}

}  // namespace game

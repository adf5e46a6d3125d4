#include "game/scene/StateFileWriter.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "game/scene/StateDump.h"

namespace game
{
namespace
{
// One "path=value" line per value, objects flattened with dots
// (tutorial.state=REWARD), strings bare, arrays as JSON: a shell reads a
// value with one sed.
void WriteLines(std::ofstream& out, const std::string& path, const nlohmann::json& value)
{
    if (value.is_object())
    {
        for (auto it = value.begin(); it != value.end(); ++it)
            WriteLines(out, path.empty() ? it.key() : path + "." + it.key(), it.value());
        return;
    }
    out << path << '=' << (value.is_string() ? value.get<std::string>() : value.dump()) << '\n';
}
}  // namespace

StateFileWriter::StateFileWriter(std::string path) : path_(std::move(path)), next_(path_ + ".next")
{
}

void StateFileWriter::PostFrame()
{
    if (--framesLeft_ > 0)
        return;
    framesLeft_ = kEveryFrames;
    nlohmann::json j = DumpState();
    // The time the game's own animations and real-time waits follow.
    j["unscaledTime"] = engine::Time::unscaledTimeAsDouble();
    // Totals of the frames shown, for benchmarks that divide them by frames.
    if (const engine::Display* display = engine::Application::Instance().display())
    {
        const engine::Display::Counters& c = display->counters();
        j["render"] = {{"presented", c.presented},
                       {"sdlCalls", c.sdlCalls},
                       {"screens", c.screens},
                       {"uploadMs", c.uploadSeconds * 1000.0},
                       {"longestUploadMs", c.longestUploadSeconds * 1000.0}};
    }
    {
        std::ofstream out(next_, std::ios::trunc);
        WriteLines(out, "", j);
        if (!out)
            return;
    }
    if (std::rename(next_.c_str(), path_.c_str()) != 0 && !warned_)
    {
        warned_ = true;
        engine::Log::Warning("state file: cannot write " + path_);
    }
}

}  // namespace game

#include "game/scene/ScriptRunner.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/scene/Harness.h"

namespace game
{
namespace
{
constexpr float kDefaultUntilSeconds = 30.0f;

bool ToFloat(const std::string& s, float& out)
{
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

bool ToInt(const std::string& s, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    out = static_cast<int>(v);
    return !s.empty() && end && *end == '\0' && v >= 0 && v < 100000000;
}

bool Arity(const std::vector<std::string>& a, std::size_t lo, std::size_t hi, std::string& error)
{
    if (a.size() >= lo && a.size() <= hi)
        return true;
    error = "wrong number of arguments";
    return false;
}

bool Floats(const std::vector<std::string>& a, std::size_t count, float* out, std::string& error)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!ToFloat(a[i], out[i]))
        {
            error = "not a number: " + a[i];
            return false;
        }
    return true;
}

std::vector<std::string> Split(const std::string& line)
{
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}
}  // namespace

ScriptRunner::ScriptRunner(Harness& harness) : harness_(harness)
{
    AddBuiltins();
}

void ScriptRunner::AddCommand(const std::string& name, Command command)
{
    commands_[name] = std::move(command);
}

void ScriptRunner::AddBuiltins()
{
    Harness& h = harness_;
    AddCommand("tap", [&h](const auto& a, std::string& e)
               { return Arity(a, 1, 1, e) && h.Tap(a[0], &e); });
    AddCommand("down",
               [&h](const auto& a, std::string& e)
               {
                   float v[2];
                   if (!Arity(a, 2, 2, e) || !Floats(a, 2, v, e))
                       return false;
                   h.Down({v[0], v[1]});
                   h.Step(1);
                   return true;
               });
    AddCommand("move",
               [&h](const auto& a, std::string& e)
               {
                   float v[2];
                   if (!Arity(a, 2, 2, e) || !Floats(a, 2, v, e))
                       return false;
                   h.Move({v[0], v[1]});
                   h.Step(1);
                   return true;
               });
    AddCommand("up",
               [&h](const auto& a, std::string& e)
               {
                   if (!Arity(a, 0, 0, e))
                       return false;
                   h.Up();
                   h.Step(1);
                   return true;
               });
    AddCommand("drag",
               [&h](const auto& a, std::string& e)
               {
                   float v[4];
                   int frames = 0;
                   if (!Arity(a, 5, 5, e) || !Floats(a, 4, v, e))
                       return false;
                   if (!ToInt(a[4], frames) || frames < 1)
                   {
                       e = "FRAMES must be a whole number of at least 1";
                       return false;
                   }
                   h.Drag({v[0], v[1]}, {v[2], v[3]}, frames);
                   return true;
               });
    AddCommand("frames",
               [&h](const auto& a, std::string& e)
               {
                   int n = 0;
                   if (!Arity(a, 1, 1, e))
                       return false;
                   if (!ToInt(a[0], n))
                   {
                       e = "not a frame count: " + a[0];
                       return false;
                   }
                   h.Step(n);
                   return true;
               });
    AddCommand("wait",
               [&h](const auto& a, std::string& e)
               {
                   float s = 0;
                   if (!Arity(a, 1, 1, e) || !Floats(a, 1, &s, e))
                       return false;
                   if (s < 0)
                   {
                       e = "negative time";
                       return false;
                   }
                   h.RunSeconds(s);
                   return true;
               });
    AddCommand(
        "until",
        [&h](const auto& a, std::string& e)
        {
            GameState target{};
            float limit = kDefaultUntilSeconds;
            if (!Arity(a, 1, 2, e))
                return false;
            if (!GameStateFromName(a[0], target))
            {
                e = "no game state named " + a[0];
                return false;
            }
            if (a.size() == 2 && !Floats({a[1]}, 1, &limit, e))
                return false;
            const bool reached = h.RunUntil(
                [target] { return GameManager::Instance() && GameManager::State() == target; },
                limit);
            if (!reached)
                e = "state " + a[0] + " not reached within " + std::to_string(limit) + " s (now " +
                    std::string(GameManager::Instance() ? GameStateName(GameManager::State())
                                                        : "none") +
                    ")";
            return reached;
        });
    AddCommand("focus",
               [&h](const auto& a, std::string& e)
               {
                   if (!Arity(a, 1, 1, e) || (a[0] != "on" && a[0] != "off"))
                   {
                       e = "focus takes on or off";
                       return false;
                   }
                   h.Focus(a[0] == "on");
                   h.Step(1);
                   return true;
               });
    AddCommand("key",
               [&h](const auto& a, std::string& e)
               {
                   if (!Arity(a, 1, 1, e) || a[0] != "escape")
                   {
                       e = "the only key is escape";
                       return false;
                   }
                   h.KeyEscape();
                   h.Step(2);
                   return true;
               });
    AddCommand("screenshot",
               [&h](const auto& a, std::string& e)
               {
                   if (!Arity(a, 1, 1, e))
                       return false;
                   if (!h.Screenshot(a[0]))
                       e = "cannot write " + a[0];
                   return e.empty();
               });
    AddCommand("dump",
               [&h](const auto& a, std::string& e)
               {
                   if (!Arity(a, 1, 1, e))
                       return false;
                   if (!h.DumpTo(a[0]))
                       e = "cannot write " + a[0];
                   return e.empty();
               });
}

bool ScriptRunner::RunLine(const std::vector<std::string>& words, std::string& error)
{
    auto it = commands_.find(words[0]);
    if (it == commands_.end())
    {
        error = "unknown command " + words[0];
        return false;
    }
    return it->second(std::vector<std::string>(words.begin() + 1, words.end()), error);
}

int ScriptRunner::RunText(const std::string& text, const std::string& sourceName)
{
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++number;
        const auto words = Split(line);
        if (words.empty())
            continue;
        std::string error;
        if (!RunLine(words, error))
        {
            error_ = sourceName + ":" + std::to_string(number) + ": " + line + ": " + error;
            engine::Log::Error("script: " + error_);
            return 3;
        }
    }
    return 0;
}

int ScriptRunner::RunFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        error_ = "cannot read the script " + path;
        return 3;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return RunText(buffer.str(), path);
}

}  // namespace game

/*
 * Turns the lines of a play script into calls on a Harness. RunFile reads the whole file and hands
 * its text to RunText, which splits it line by line and passes each line's words to RunLine.
 * RunLine looks the command up by name, has ScriptSyntax check the arguments of a built-in, then
 * calls the stored function. The first failure ends the run, leaves its message in error_ and logs
 * it. The commands hold a reference to the harness, so the harness must outlive the runner.
 */
#include "game/scene/ScriptRunner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/scene/Harness.h"
#include "game/scene/ScriptSyntax.h"
#include "platform/clock/DeviceClock.h"

namespace game
{
namespace
{
// Applies when `until` is given a state and no limit of its own.
constexpr float kDefaultUntilSeconds = 30.0f;

// The arguments were checked by ScriptSyntax::CheckArguments before a
// built-in runs: these only convert them.
float Number(const std::string& text)
{
    float value = 0.0f;
    ScriptSyntax::ToFloat(text, value);
    return value;
}

int Count(const std::string& text)
{
    int value = 0;
    ScriptSyntax::ToCount(text, value);
    return value;
}

// A failing line as its error quotes it: enough to find it in the script,
// never a whole megabyte (the log escapes what a terminal would obey).
std::string Shortened(const std::string& text)
{
    // Counts bytes, not characters. A line of 500 bytes is quoted as its first 120 followed by
    // "... (500 bytes)".
    constexpr std::size_t kShown = 120;
    if (text.size() <= kShown)
        return text;
    return text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
}
}  // namespace

ScriptRunner::ScriptRunner(Harness& harness) : harness_(harness)
{
    AddBuiltins();
}

void ScriptRunner::AddCommand(const std::string& name, Command command)
{
    // A name added twice keeps the later command. Replacing a built-in this way does not lift its
    // argument rules, because RunLine decides by name whether to call CheckArguments.
    commands_[name] = std::move(command);
}

void ScriptRunner::AddBuiltins()
{
    Harness& h = harness_;
    // Indexing a[0] without a size test relies on RunLine having checked the arguments first. The
    // same holds for the built-ins below.
    AddCommand("tap", [&h](const auto& a, std::string& e) { return h.Tap(a[0], &e); });
    AddCommand("down",
               [&h](const auto& a, std::string&)
               {
                   h.Down(Harness::FromReference({Number(a[0]), Number(a[1])}));
                   // One frame is run after the touch changes, so a `down` followed directly by an
                   // `up` is spread over two frames instead of falling into one. `move` and `up`
                   // do the same.
                   h.Step(1);
                   return true;
               });
    AddCommand("move",
               [&h](const auto& a, std::string&)
               {
                   h.Move(Harness::FromReference({Number(a[0]), Number(a[1])}));
                   h.Step(1);
                   return true;
               });
    AddCommand("up",
               [&h](const auto&, std::string&)
               {
                   h.Up();
                   h.Step(1);
                   return true;
               });
    AddCommand("drag",
               [&h](const auto& a, std::string&)
               {
                   // The first four arguments are two points and the fifth is the frame count,
                   // which CheckArguments has already held to at least 1.
                   h.Drag(Harness::FromReference({Number(a[0]), Number(a[1])}),
                          Harness::FromReference({Number(a[2]), Number(a[3])}), Count(a[4]));
                   return true;
               });
    AddCommand("frames",
               [&h](const auto& a, std::string&)
               {
                   h.Step(Count(a[0]));
                   return true;
               });
    AddCommand("wait",
               [&h](const auto& a, std::string&)
               {
                   h.RunSeconds(Number(a[0]));
                   return true;
               });
    AddCommand(
        "until",
        [&h](const auto& a, std::string& e)
        {
            GameState target{};
            // The result can be dropped: CheckArguments has refused a name that is no game state.
            GameStateFromName(a[0], target);
            const float limit = a.size() == 2 ? Number(a[1]) : kDefaultUntilSeconds;
            // The condition copies `target` and tests the instance before asking for the state, so
            // a moment without a GameManager counts as not reached and the run goes on to the
            // limit.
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
               [&h](const auto& a, std::string&)
               {
                   h.Focus(a[0] == "on");
                   h.Step(1);
                   return true;
               });
    AddCommand("key",
               [&h](const auto&, std::string&)
               {
                   h.KeyEscape();
                   h.Step(2);
                   return true;
               });
    AddCommand("clock",
               [&h](const auto& a, std::string&)
               {
                   // Double: a float would round a day's worth of seconds.
                   h.MoveClock(std::strtod(a[0].c_str(), nullptr));
                   h.Step(1);
                   return true;
               });
    AddCommand("screenshot",
               [&h](const auto& a, std::string& e)
               {
                   if (!h.Screenshot(a[0]))
                       e = "cannot write " + a[0];
                   // Success is read from the error text, so `e` must be empty on entry. RunText
                   // makes a new string for each line, which keeps this true for `dump` as well.
                   return e.empty();
               });
    AddCommand("dump",
               [&h](const auto& a, std::string& e)
               {
                   if (!h.DumpTo(a[0]))
                       e = "cannot write " + a[0];
                   return e.empty();
               });
}

bool ScriptRunner::RunLine(const std::vector<std::string>& words, std::string& error)
{
    // `words` must not be empty; RunText skips blank and comment lines before it gets here.
    auto it = commands_.find(words[0]);
    if (it == commands_.end())
    {
        error = "unknown command " + words[0];
        return false;
    }
    // The check runs before the command, so a built-in with a bad argument changes nothing in the
    // game. Commands added from outside are not checked here.
    if (ScriptSyntax::IsBuiltin(words[0]) && !ScriptSyntax::CheckArguments(words, error))
        return false;
    // The name is dropped, so what CheckArguments knows as words[1] is a[0] inside the command.
    return it->second(std::vector<std::string>(words.begin() + 1, words.end()), error);
}

int ScriptRunner::RunText(const std::string& text, const std::string& sourceName)
{
    // An editor's byte-order mark is not part of the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
    std::istringstream in(marked ? text.substr(kByteOrderMark.size()) : text);
    int number = 0;
    for (std::string line; std::getline(in, line);)
    {
        // Counted before blank lines are skipped, so the number in an error matches the line in an
        // editor.
        ++number;
        const auto words = ScriptSyntax::Split(line);
        if (words.empty())
            continue;
        std::string error;
        if (!RunLine(words, error))
        {
            // An unknown command on the third line of a.txt reads "a.txt:3: jmp: unknown command
            // jmp".
            error_ = sourceName + ":" + std::to_string(number) + ": " + Shortened(line) + ": " +
                     Shortened(error);
            engine::Log::Error("script: " + error_);
            return 3;
        }
    }
    return 0;
}

int ScriptRunner::RunFile(const std::string& path)
{
    // A directory opens as a stream too, and reads as an empty script.
    std::error_code ignored;
    // The overload with an error code does not throw. A path that does not exist gives false here
    // and is reported when opening it fails below.
    if (std::filesystem::is_directory(path, ignored))
    {
        error_ = "cannot read the script " + path + ": it is a directory";
        engine::Log::Error("script: " + error_);
        return 3;
    }
    // Binary keeps the bytes as they are. A carriage return left at a line's end is white space to
    // ScriptSyntax::Split, so it does not join the last word.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    if (in)
        buffer << in.rdbuf();
    // The test is on `in`, not on `buffer`: copying an empty file sets the fail bit of `buffer`
    // only, so an empty script runs no lines and returns 0.
    if (!in || in.bad())
    {
        error_ = "cannot read the script " + path;
        engine::Log::Error("script: " + error_);
        return 3;
    }
    return RunText(buffer.str(), path);
}

}  // namespace game

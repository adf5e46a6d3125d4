/*
 * Splits a script line into words and decides whether a built-in command's arguments are
 * acceptable. CheckArguments picks the rule by the command's name, tests the number of words first
 * and only then their contents, because the later helpers index without looking at the size. The
 * number readers write their result only on success, so a caller's default survives a refused
 * text. Nothing is kept between calls.
 */
#include "game/scene/ScriptSyntax.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "game/core/GameState.h"

namespace game
{

std::vector<std::string> ScriptSyntax::Split(std::string_view line)
{
    // Without a '#' find gives npos and the whole line stays. A '#' inside a word cuts it too:
    // "tap Play#1" gives "tap" and "Play".
    line = line.substr(0, line.find('#'));
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size())
    {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
        std::size_t end = at;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        // White space at the end of the line leaves `end` equal to `at`; the test keeps an empty
        // word from being added.
        if (end > at)
            words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

bool ScriptSyntax::ToFloat(const std::string& text, float& out)
{
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The parser stops at the first character it cannot use, so "12x" leaves `end` on the x and is
    // refused. Empty text needs its own test, since there `end` already points at the terminator.
    // A number too large for a float comes back infinite and fails the last test.
    if (text.empty() || !end || *end != '\0' || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool ScriptSyntax::ToCount(const std::string& text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol gives the largest or smallest long when the text overflows, and both lie outside the
    // accepted range. "1e2" is refused here although ToFloat takes it, because reading stops at
    // the e.
    if (text.empty() || !end || *end != '\0' || value < 0 || value > kMaxFrames)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool ScriptSyntax::ToSeconds(const std::string& text, float& out, std::string& error)
{
    float value = 0.0f;
    if (!ToFloat(text, value))
    {
        error = "not a finite number of seconds: " + text;
        return false;
    }
    if (value < 0.0f)
    {
        error = "negative time";
        return false;
    }
    if (value > kMaxSeconds)
    {
        // The cast makes the limit print as 3600 and not as 3600.000000.
        error = "more than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s: " + text;
        return false;
    }
    out = value;
    return true;
}

bool ScriptSyntax::Arity(const std::vector<std::string>& words, std::size_t lo, std::size_t hi,
                         std::string& error)
{
    // The name is not counted. `words` must hold at least that name, or the unsigned subtraction
    // would wrap; CheckArguments refuses an empty list first.
    const std::size_t arguments = words.size() - 1;
    if (arguments >= lo && arguments <= hi)
        return true;
    error = "wrong number of arguments";
    return false;
}

bool ScriptSyntax::Floats(const std::vector<std::string>& words, std::size_t first,
                          std::size_t count, std::string& error)
{
    // Reads `count` words from index `first`, so Arity has to pass before this is called. For
    // `drag` that is words 1 to 4.
    for (std::size_t i = first; i < first + count; ++i)
    {
        float ignored = 0.0f;
        if (!ToFloat(words[i], ignored))
        {
            error = "not a number: " + words[i];
            return false;
        }
    }
    return true;
}

// The clock moves by days or years, so the value is read as a double; a
// move past kMaxClockSeconds would leave the dates the game can write.
bool ScriptSyntax::ClockSeconds(const std::string& text, std::string& error)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || !end || *end != '\0' || !std::isfinite(value))
    {
        error = "not a number: " + text;
        return false;
    }
    if (std::fabs(value) > kMaxClockSeconds)
    {
        error = "more than 100000000000 s either way: " + text;
        return false;
    }
    return true;
}

bool ScriptSyntax::IsBuiltin(std::string_view name)
{
    // A new built-in needs its name here as well as a branch in CheckArguments. Without the name
    // the runner skips the check, and without the branch the final return accepts whatever
    // arguments it is given.
    for (const char* builtin : {"tap", "down", "move", "up", "drag", "frames", "wait", "until",
                                "focus", "key", "screenshot", "dump", "clock"})
        if (name == builtin)
            return true;
    return false;
}

bool ScriptSyntax::CheckArguments(const std::vector<std::string>& words, std::string& error)
{
    if (words.empty())
    {
        error = "empty line";
        return false;
    }
    const std::string& name = words[0];
    // These two only receive the converted values; the check needs the verdict, and the runner
    // converts the text again when the command runs.
    int count = 0;
    float seconds = 0.0f;
    if (name == "tap" || name == "screenshot" || name == "dump")
        return Arity(words, 1, 1, error);
    if (name == "down" || name == "move")
        return Arity(words, 2, 2, error) && Floats(words, 1, 2, error);
    if (name == "up")
        return Arity(words, 0, 0, error);
    if (name == "drag")
    {
        if (!Arity(words, 5, 5, error) || !Floats(words, 1, 4, error))
            return false;
        // Stricter than `frames`, which accepts 0: a drag needs a frame to move over.
        if (ToCount(words[5], count) && count >= 1)
            return true;
        error = "FRAMES must be a whole number of at least 1";
        return false;
    }
    if (name == "frames")
    {
        if (!Arity(words, 1, 1, error))
            return false;
        if (ToCount(words[1], count))
            return true;
        error = "not a frame count: " + words[1];
        return false;
    }
    if (name == "wait")
        return Arity(words, 1, 1, error) && ToSeconds(words[1], seconds, error);
    if (name == "until")
    {
        GameState state{};
        if (!Arity(words, 1, 2, error))
            return false;
        if (!GameStateFromName(words[1], state))
        {
            error = "no game state named " + words[1];
            return false;
        }
        // Two words mean the limit was left out, and the second operand is then not evaluated, so
        // words[2] is never read past the end.
        return words.size() == 2 || ToSeconds(words[2], seconds, error);
    }
    // This branch handles just the wrong forms. A correct `focus`, like a correct `key` below,
    // falls through to the final return.
    if (name == "focus" && (words.size() != 2 || (words[1] != "on" && words[1] != "off")))
    {
        error = "focus takes on or off";
        return false;
    }
    if (name == "clock")
        return Arity(words, 1, 1, error) && ClockSeconds(words[1], error);
    if (name == "key" && (words.size() != 2 || words[1] != "escape"))
    {
        error = "the only key is escape";
        return false;
    }
    return true;
}

}  // namespace game

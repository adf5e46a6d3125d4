#pragma once
// The words and numbers of a play-script line, checked before anything runs:
// every number a command takes is finite and in range, so a script can never
// ask for an endless or undefined wait.
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class ScriptSyntax
{
public:
    // Longest `wait` or `until` limit a script may ask for: an hour of frames.
    static constexpr float kMaxSeconds = 3600.0f;
    // Farthest `clock` may move the device clock at once, either way: as far
    // as --clock-offset may set it (about 3000 years).
    static constexpr double kMaxClockSeconds = 1e11;
    // Largest frame count of `frames` and `drag`.
    static constexpr int kMaxFrames = 100000000;

    // The words of `line` before any '#', split at white space.
    static std::vector<std::string> Split(std::string_view line);

    // A finite number written in full ("12", "-3.5", "1e2"); nan, inf and
    // trailing text are refused.
    static bool ToFloat(const std::string& text, float& out);
    // A whole number from 0 to kMaxFrames.
    static bool ToCount(const std::string& text, int& out);
    // A time from 0 to kMaxSeconds; `error` says what is wrong otherwise.
    static bool ToSeconds(const std::string& text, float& out, std::string& error);

    // Checks the arguments of a built-in command (`words[0]` is its name).
    // A name that is not built in passes: its own command checks it.
    static bool CheckArguments(const std::vector<std::string>& words, std::string& error);
    static bool IsBuiltin(std::string_view name);

private:
    static bool Arity(const std::vector<std::string>& words, std::size_t lo, std::size_t hi,
                      std::string& error);
    static bool Floats(const std::vector<std::string>& words, std::size_t first, std::size_t count,
                       std::string& error);
    static bool ClockSeconds(const std::string& text, std::string& error);
};

}  // namespace game

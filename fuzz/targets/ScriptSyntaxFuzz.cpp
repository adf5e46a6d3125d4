// Play scripts: every line is split and checked; whatever is accepted must
// be safe to run (finite positions, bounded frames and seconds).
#include <cmath>
#include <sstream>

#include "FuzzCheck.h"
#include "game/scene/ScriptSyntax.h"

namespace fuzz
{
namespace
{
using game::ScriptSyntax;

// Splits the input into lines and checks each on its own; the words of an accepted built-in
// command are then converted again to confirm their ranges. CheckAccepted indexes words without
// looking at their number, so it relies on CheckArguments having passed first.
void CheckAccepted(const std::vector<std::string>& words)
{
    const std::string& name = words[0];
    float seconds = 0.0f;
    std::string error;
    if (name == "wait")
    {
        FUZZ_CHECK(ScriptSyntax::ToSeconds(words[1], seconds, error));
        FUZZ_CHECK(std::isfinite(seconds) && seconds >= 0.0f &&
                   seconds <= ScriptSyntax::kMaxSeconds);
    }
    if (name == "until" && words.size() == 3)
        FUZZ_CHECK(ScriptSyntax::ToSeconds(words[2], seconds, error));
    if (name == "down" || name == "move" || name == "drag")
    {
        // A drag has four coordinates in words 1 to 4 and its count in word 5; the others have two
        // coordinates.
        const std::size_t numbers = name == "drag" ? 4 : 2;
        for (std::size_t i = 1; i <= numbers; ++i)
        {
            // Starts as NAN, so a conversion that reports success without writing a value fails
            // the check.
            float value = NAN;
            FUZZ_CHECK(ScriptSyntax::ToFloat(words[i], value) && std::isfinite(value));
        }
    }
    // -1 fails both range checks below if ToCount leaves it untouched.
    int count = -1;
    if (name == "frames")
        FUZZ_CHECK(ScriptSyntax::ToCount(words[1], count) && count >= 0 &&
                   count <= ScriptSyntax::kMaxFrames);
    if (name == "drag")
        FUZZ_CHECK(ScriptSyntax::ToCount(words[5], count) && count >= 1);
}
}  // namespace

int ScriptSyntaxOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(AsText(data, size));
    for (std::string line; std::getline(in, line);)
    {
        const auto words = ScriptSyntax::Split(line);
        for (const std::string& word : words)
        {
            FUZZ_CHECK(!word.empty());
            FUZZ_CHECK(word.find('#') == std::string::npos);
        }
        // words[0] is read further down, so a line without words must stop here.
        if (words.empty())
            continue;
        std::string error;
        const bool ok = ScriptSyntax::CheckArguments(words, error);
        FUZZ_CHECK(ok == error.empty());
        if (ok && ScriptSyntax::IsBuiltin(words[0]))
            CheckAccepted(words);
    }
    return 0;
}

}  // namespace fuzz

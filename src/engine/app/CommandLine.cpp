/*
 * Turns argv into a map from flag name to value text, checked against the table of definitions.
 * Parse walks the arguments, finds each flag's definition and has CheckValue test the text before
 * storing it; a failure at either step leaves its reason in error_. The getters convert the stored
 * text afresh on each call and check nothing, relying on Parse having accepted it. When Parse
 * fails, flags stored before the bad one stay in the map.
 */
#include "engine/app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine
{

// Null means the flag is unknown. The pointer is into definitions_, and the first entry wins if a
// name is listed twice.
const FlagDefinition* CommandLine::FindDefinition(const std::string& name) const
{
    for (const auto& s : definitions_)
        if (s.name == name)
            return &s;
    return nullptr;
}

bool CommandLine::CheckValue(const FlagDefinition& definition, const std::string& value)
{
    if (definition.kind == FlagKind::String)
    {
        if (value.empty())
        {
            error_ = "--" + definition.name + " needs a value";
            return false;
        }
        return true;
    }
    const char* begin = value.c_str();
    char* end = nullptr;
    // strtoll and strtod set errno on overflow but don't clear it on success, so a value left from
    // earlier would refuse a good number.
    errno = 0;
    double number = 0;
    if (definition.kind == FlagKind::Int)
        number = static_cast<double>(std::strtoll(begin, &end, 10));
    else
        number = std::strtod(begin, &end);
    // The whole text must be used up: "12x" stops at the x and fails. isfinite turns down "inf"
    // and "nan", which strtod reads without an error.
    const bool parsed =
        !value.empty() && end && *end == '\0' && errno == 0 && std::isfinite(number);
    if (!parsed || number < definition.minValue || number > definition.maxValue)
    {
        error_ = "--" + definition.name + ": bad value '" + value + "'";
        if (parsed)
            error_ += " (allowed " + std::to_string(static_cast<long long>(definition.minValue)) +
                      " to " + std::to_string(static_cast<long long>(definition.maxValue)) + ")";
        return false;
    }
    return true;
}

bool CommandLine::Parse(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // Searching from position 0 can match only at the start, so this tests for a prefix.
        if (arg.rfind("--", 0) != 0)
        {
            error_ = "unexpected argument '" + arg + "'";
            return false;
        }
        std::string name = arg.substr(2);
        std::string value;
        bool inlineValue = false;
        // The first '=' splits, so --name=a=b has the value a=b. inlineValue tells "--name=",
        // whose empty value is refused, from "--name", which takes the next argument.
        if (auto eq = name.find('='); eq != std::string::npos)
        {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const FlagDefinition* definition = FindDefinition(name);
        if (!definition)
        {
            error_ = "unknown flag --" + name;
            return false;
        }
        if (definition->kind == FlagKind::Switch)
        {
            if (inlineValue)
            {
                error_ = "--" + name + " takes no value";
                return false;
            }
            values_[name] = "1";
            continue;
        }
        if (!inlineValue)
        {
            if (i + 1 >= argc)
            {
                error_ = "--" + name + " needs a value";
                return false;
            }
            // "--script --data-dir d": the value was forgotten, and the next
            // flag must not become a file name. (--name=--x still can.)
            if (std::string(argv[i + 1]).rfind("--", 0) == 0)
            {
                error_ = "--" + name + " needs a value, not the flag " + argv[i + 1];
                return false;
            }
            // Advancing i keeps the loop from reading the value as an argument of its own. A
            // negative number such as -5 gets here, since just a double dash is refused.
            value = argv[++i];
        }
        if (!CheckValue(*definition, value))
            return false;
        // A flag given twice keeps its last value.
        values_[name] = value;
    }
    return true;
}

std::string CommandLine::GetString(const std::string& name, const std::string& fallback) const
{
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

long long CommandLine::GetInt(const std::string& name, long long fallback) const
{
    auto it = values_.find(name);
    return it == values_.end() ? fallback : std::strtoll(it->second.c_str(), nullptr, 10);
}

double CommandLine::GetFloat(const std::string& name, double fallback) const
{
    auto it = values_.find(name);
    return it == values_.end() ? fallback : std::strtod(it->second.c_str(), nullptr);
}

std::string CommandLine::Usage(const std::string& program) const
{
    std::string out = "usage: " + program + " [flags]\n";
    for (const auto& s : definitions_)
    {
        // Help starts at column 28: "  --seed N" is 10 characters and gets 18 spaces. Longer
        // entries get two spaces instead.
        std::string left = "  --" + s.name + (s.kind == FlagKind::Switch ? "" : " " + s.valueName);
        if (left.size() < 28)
            left.resize(28, ' ');
        else
            left += "  ";
        out += left + s.help + "\n";
    }
    return out;
}

}  // namespace engine

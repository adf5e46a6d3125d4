#pragma once
// Parses "--name value" and "--switch" flags against a table of known flags.
// Every flag must be known; a bad value names the flag. The caller exits
// with code 2 on a parse error.
#include <map>
#include <string>
#include <vector>

namespace engine
{

enum class FlagKind
{
    Switch,
    Int,
    Float,
    String
};

struct FlagDefinition
{
    std::string name;  // without the leading dashes
    FlagKind kind;
    std::string valueName;  // shown in --help, e.g. "N"
    std::string help;
    double minValue = -1e300;  // bounds for Int and Float
    double maxValue = 1e300;
};

class CommandLine
{
public:
    explicit CommandLine(std::vector<FlagDefinition> definitions)
        : definitions_(std::move(definitions))
    {
    }

    // False on a parse error; error() then holds one line naming the flag.
    bool Parse(int argc, const char* const* argv);
    const std::string& error() const { return error_; }

    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    std::string GetString(const std::string& name, const std::string& fallback = "") const;
    long long GetInt(const std::string& name, long long fallback = 0) const;
    double GetFloat(const std::string& name, double fallback = 0.0) const;

    std::string Usage(const std::string& program) const;

private:
    const FlagDefinition* FindDefinition(const std::string& name) const;
    bool CheckValue(const FlagDefinition& definition, const std::string& value);

    std::vector<FlagDefinition> definitions_;
    std::map<std::string, std::string> values_;
    std::string error_;
};

}  // namespace engine

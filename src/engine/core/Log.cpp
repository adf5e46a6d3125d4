#include "engine/core/Log.h"

#include <cstdio>

namespace engine
{
namespace
{
constexpr std::size_t kHistoryLimit = 4096;

struct LogState
{
    std::FILE* file = nullptr;
    LogLevel level = LogLevel::Info;
    bool echo = true;
    std::vector<std::string> history;
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level)
{
    switch (level)
    {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line)
{
    LogState& s = State();
    if (level < s.level)
        return;
    if (s.history.size() >= kHistoryLimit)
        s.history.erase(s.history.begin(), s.history.begin() + kHistoryLimit / 2);
    s.history.emplace_back(line);
    if (s.echo)
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()),
                     line.data());
    if (s.file)
    {
        std::fprintf(s.file, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()),
                     line.data());
        std::fflush(s.file);
    }
}

bool Log::OpenFile(const std::string& path)
{
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Log::CloseFile()
{
    if (State().file)
        std::fclose(State().file);
    State().file = nullptr;
}

void Log::SetLevel(LogLevel level)
{
    State().level = level;
}
void Log::SetEcho(bool echo)
{
    State().echo = echo;
}
const std::vector<std::string>& Log::History()
{
    return State().history;
}
void Log::ClearHistory()
{
    State().history.clear();
}

bool Log::Contains(std::string_view fragment)
{
    return Count(fragment) > 0;
}

std::size_t Log::Count(std::string_view fragment)
{
    std::size_t n = 0;
    for (const auto& l : State().history)
        if (l.find(fragment) != std::string::npos)
            ++n;
    return n;
}

}  // namespace engine

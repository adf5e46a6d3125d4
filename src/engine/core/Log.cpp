#include "engine/core/Log.h"

#include "engine/core/PrivateFile.h"

#include <sys/stat.h>

#include <cstdio>

namespace engine
{
namespace
{
constexpr std::size_t kHistoryLimit = 4096;

struct LogState
{
    std::FILE* file = nullptr;
    std::string path;
    long fileBytes = 0;
    LogLevel level = LogLevel::Info;
    LogLevel echoLevel = LogLevel::Warning;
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
    if (s.echo && level >= s.echoLevel)
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()),
                     line.data());
    if (!s.file)
        return;
    const int written = std::fprintf(s.file, "[%s] %.*s\n", Prefix(level),
                                     static_cast<int>(line.size()), line.data());
    std::fflush(s.file);
    s.fileBytes += written > 0 ? written : 0;
    if (s.fileBytes >= kMaxFileBytes)
        OpenFile(std::string(s.path));  // rotates
}

// The current file becomes path.1 when it is full; a fresh one is opened
// for the player's eyes only.
bool Log::OpenFile(const std::string& path)
{
    CloseFile();
    LogState& s = State();
    struct stat info
    {
    };
    if (stat(path.c_str(), &info) == 0 && info.st_size >= kMaxFileBytes)
        std::rename(path.c_str(), (path + ".1").c_str());
    s.file = PrivateFile::OpenForAppend(path);
    if (!s.file)
        return false;
    s.path = path;
    s.fileBytes = stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
    return true;
}

void Log::CloseFile()
{
    if (State().file)
        std::fclose(State().file);
    State().file = nullptr;
}

void Log::SetEchoLevel(LogLevel level)
{
    State().echoLevel = level;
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

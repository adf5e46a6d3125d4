#pragma once
// Plain-text diagnostic lines: to tailhop.log in the data directory, and
// the warnings and errors also to stderr. The file is bounded: a line that
// would take it past kMaxFileBytes goes to a new file, the full one
// becoming tailhop.log.1 (replacing the older one). The last lines are kept
// in memory so tests can read them.
//
// Lines carry text from outside (saved values, play scripts, file names):
// control characters are written escaped (ESC as \x1b), so no line can
// move or retitle a terminal, and a line is cut at kMaxLineBytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error
};

class Log
{
public:
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    static constexpr long kMaxFileBytes = 512 * 1024;
    static constexpr std::size_t kMaxLineBytes = 2048;

    // Opens (appends to) the log file, owner-only, rotating it first when
    // full; lines written before this only go to stderr.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Lines below this level are dropped (stderr and file). Default: Info.
    static void SetLevel(LogLevel level);
    // Stderr echo can be silenced for tests; the file and history still fill.
    static void SetEcho(bool echo);
    // The lowest level echoed to stderr. Default: Warning.
    static void SetEchoLevel(LogLevel level);

    // A copy of the most recent lines (text only, without level prefix),
    // oldest first.
    static std::vector<std::string> History();
    static void ClearHistory();
    // True when some recorded line contains `fragment`.
    static bool Contains(std::string_view fragment);
    static std::size_t Count(std::string_view fragment);
};

}  // namespace engine

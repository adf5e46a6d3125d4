/*
 * Takes each diagnostic line through one path: a level filter, escaping into a fixed buffer, an
 * in-memory ring of recent lines, then stderr and the log file. The settings, the ring and the
 * open file live in one shared state object, and the escaping buffer is shared too, so a cleaned
 * line is good only until the next one is written. Without an open file, lines still reach the
 * ring and stderr. When the file fills up, writing closes it, renames it and opens a new one at
 * the same path.
 */
#include "engine/core/Log.h"

#include "engine/core/PrivateFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace engine
{
namespace
{
// The last lines, each kept in a slot whose buffer is made once and then
// reused, so that a line written in play allocates nothing.
constexpr std::size_t kHistoryLimit = 2048;
constexpr std::size_t kSlotBytes = 256;

// A ring: first_ is the oldest line's slot and count_ the number held. Once full, each new line
// overwrites the oldest. With first_ 0 and 2048 lines held, the next goes to slot (0 + 2048) %
// 2048 = 0 and first_ becomes 1.
class History
{
public:
    void Add(std::string_view line)
    {
        if (slots_.empty())
        {
            slots_.resize(kHistoryLimit);
            // A longer line grows its slot, which then keeps the larger buffer.
            for (std::string& slot : slots_) slot.reserve(kSlotBytes);
        }
        slots_[(first_ + count_) % kHistoryLimit].assign(line.data(), line.size());
        if (count_ < kHistoryLimit)
            ++count_;
        else
            first_ = (first_ + 1) % kHistoryLimit;
    }
    void Clear()
    {
        // The slots keep their buffers, so refilling after a clear allocates nothing new.
        first_ = 0;
        count_ = 0;
    }
    std::size_t size() const { return count_; }
    const std::string& operator[](std::size_t i) const
    {
        // `i` counts from the oldest line and must be below size(); before the first Add there are
        // no slots to index.
        return slots_[(first_ + i) % kHistoryLimit];
    }

private:
    std::vector<std::string> slots_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

struct LogState
{
    std::FILE* file = nullptr;
    std::string path;
    // Running size of the open file, kept here so that Write needs no stat for each line.
    long fileBytes = 0;
    LogLevel level = LogLevel::Info;
    LogLevel echoLevel = LogLevel::Warning;
    bool echo = true;
    History history;
};

LogState& State()
{
    // Built on first use, so a line logged while other statics are being set up finds it ready.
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
    // Reached only by a value cast from outside the enum.
    return "info";
}

// Escapes control characters (C0, DEL and the C1 range as UTF-8 writes it)
// into `out` and cuts the result at Log::kMaxLineBytes, saying how much was
// left out. Fixed storage: a line in play allocates nothing.
class SafeLine
{
public:
    std::string_view Make(std::string_view line)
    {
        size_ = 0;
        std::size_t i = 0;
        for (; i < line.size(); ++i)
        {
            const auto byte = static_cast<unsigned char>(line[i]);
            const bool c1 = byte == 0xC2 && i + 1 < line.size() &&
                            static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                            static_cast<unsigned char>(line[i + 1]) <= 0x9F;
            if (byte >= 0x20 && byte != 0x7F && !c1)
            {
                if (!Put(line.substr(i, 1)))
                    break;
                continue;
            }
            // A C1 character is two bytes but is written as one escape of its second byte: C2 85
            // becomes \x85, and the extra step at the loop's end skips the 85.
            const auto code = c1 ? static_cast<unsigned char>(line[i + 1]) : byte;
            const char escaped[4] = {'\\', 'x', kHex[code >> 4], kHex[code & 15]};
            if (!Put(std::string_view(escaped, 4)))
                break;
            i += c1 ? 1 : 0;
        }
        if (i < line.size())
        {
            char cut[64];
            // Counts the input bytes not taken, before escaping. The note is at most 38 characters
            // even with a 20-digit count, so it fits the room kept past the limit.
            const int n = std::snprintf(cut, sizeof cut, " ... (%zu more bytes)", line.size() - i);
            std::memcpy(text_ + size_, cut, static_cast<std::size_t>(n));
            size_ += static_cast<std::size_t>(n);
        }
        return {text_, size_};
    }

private:
    static constexpr const char* kHex = "0123456789abcdef";
    static constexpr std::size_t kRoomForCut = 64;

    bool Put(std::string_view piece)
    {
        // A piece goes in whole or not at all, so an escape is never split: at 2046 bytes a
        // four-byte one is refused and the line is cut there.
        if (size_ + piece.size() > Log::kMaxLineBytes)
            return false;
        std::memcpy(text_ + size_, piece.data(), piece.size());
        size_ += piece.size();
        return true;
    }

    char text_[Log::kMaxLineBytes + kRoomForCut];
    std::size_t size_ = 0;
};

SafeLine& Scratch()
{
    static SafeLine line;
    return line;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view raw)
{
    LogState& s = State();
    if (level < s.level)
        return;
    const std::string_view line = Scratch().Make(raw);
    s.history.Add(line);
    // The text has no terminating null, hence the explicit length.
    if (s.echo && level >= s.echoLevel)
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()),
                     line.data());
    if (!s.file)
        return;
    // "[warning] " and the newline around the text.
    const long bytes = static_cast<long>(line.size() + std::strlen(Prefix(level)) + 4);
    // An empty file takes its line whatever the size, so an empty file is never rotated out.
    if (s.fileBytes > 0 && s.fileBytes + bytes > kMaxFileBytes)
    {
        // The line would take the file past its cap: it starts the next one.
        const std::string path = s.path;
        CloseFile();
        std::rename(path.c_str(), (path + ".1").c_str());
        // On failure the file stays null, and later lines skip it until OpenFile succeeds.
        if (!OpenFile(path))
            return;
    }
    const int written = std::fprintf(s.file, "[%s] %.*s\n", Prefix(level),
                                     static_cast<int>(line.size()), line.data());
    // Flushed line by line, so that a crash of the game does not lose the last ones.
    std::fflush(s.file);
    s.fileBytes += written > 0 ? written : 0;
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
    // Appending continues an earlier run's file, so its existing bytes count towards the cap.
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

// Lines below the level miss the history as well, since Write returns before adding them.
void Log::SetLevel(LogLevel level)
{
    State().level = level;
}
void Log::SetEcho(bool echo)
{
    State().echo = echo;
}
std::vector<std::string> Log::History()
{
    const auto& history = State().history;
    std::vector<std::string> lines;
    lines.reserve(history.size());
    for (std::size_t i = 0; i < history.size(); ++i) lines.push_back(history[i]);
    return lines;
}
void Log::ClearHistory()
{
    State().history.Clear();
}

bool Log::Contains(std::string_view fragment)
{
    return Count(fragment) > 0;
}

// Counts lines, not occurrences, and an empty fragment matches every line. The search sees the
// escaped text: a tab is stored as \x09, so a fragment with a real tab finds nothing.
std::size_t Log::Count(std::string_view fragment)
{
    std::size_t n = 0;
    const auto& history = State().history;
    for (std::size_t i = 0; i < history.size(); ++i)
        if (history[i].find(fragment) != std::string::npos)
            ++n;
    return n;
}

}  // namespace engine

#pragma once
// Writes a whole output file the player asked for (a screenshot, a state
// dump), checking every step down to the close: a full disk or /dev/full
// is a failure reported with its reason, never a short file taken for done.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine
{

class OutputFile
{
public:
    // Creates or truncates `path` and writes `bytes` to it. False with the
    // reason in `error` (and errno set) when any byte did not reach it; a
    // plain file cut short is then removed.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
    // True when the folder `path` would be made in exists (a bare name is
    // in the working folder). Otherwise false with the reason in `error`.
    static bool ParentExists(const std::string& path, std::string& error);

private:
    static bool Fail(int fd, const std::string& path, int failure, std::string& error);
};

}  // namespace engine

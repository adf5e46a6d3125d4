#include <unistd.h>

#include <filesystem>

#include "FuzzCheck.h"

namespace fuzz
{
namespace
{
void RemoveScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(ScratchDirectory(), ignored);
}
}  // namespace

std::string ScratchDirectory()
{
    // Never destroyed: the exit handler that removes it runs after the
    // statics are gone.
    static const std::string* path = new std::string(
        []
        {
            std::error_code error;
            std::filesystem::path base = "/dev/shm";
            if (!std::filesystem::is_directory(base, error) || access(base.c_str(), W_OK) != 0)
                base = std::filesystem::temp_directory_path();
            std::string pattern = (base / "tailhop-fuzz-XXXXXX").string();
            FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
            std::atexit(RemoveScratch);
            return pattern;
        }());
    return *path;
}

}  // namespace fuzz

#pragma once
// A bench's saved-data folder: a fresh one of its own under the system temp
// folder (a name with a unique tail, so benches run side by side or by other
// users never meet each other's files), removed with the object.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench
{

class BenchDataDir
{
public:
    explicit BenchDataDir(const std::string& name)
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("tailhop-bench-" + name + "-XXXXXX"))
                .string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~BenchDataDir()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace bench

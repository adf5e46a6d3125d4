#pragma once
// Where tests leave what a person looks at or listens to afterwards
// (pictures, renders, logs): a folder of the build directory, whatever the
// working directory the test was started from. Never the source tree.
// TAILHOP_TEST_OUTPUT_DIR moves them (bench/shots-compare.sh takes two
// builds' pictures side by side).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport
{

inline std::filesystem::path OutputDir(const std::string& name)
{
    const char* moved = std::getenv("TAILHOP_TEST_OUTPUT_DIR");
    const std::filesystem::path dir =
        std::filesystem::path(moved && *moved ? moved : TAILHOP_BUILD_DIR) / name;
    std::error_code ignored;  // a test that cannot write there fails at its write
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

}  // namespace testsupport

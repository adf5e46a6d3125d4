// Every fuzz seed and every input a fuzzer once found, run through the same
// bodies the fuzzers drive: a found input stays fixed with every test run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "support/TempDir.h"

namespace
{
namespace fs = std::filesystem;

struct FuzzTarget
{
    const char* name;
    int (*body)(const std::uint8_t*, std::size_t);
};

const FuzzTarget kTargets[] = {
    {"script_syntax", fuzz::ScriptSyntaxOneInput},  {"prefs_file", fuzz::PrefsFileOneInput},
    {"prefs_rows", fuzz::PrefsRowsOneInput},        {"localization", fuzz::LocalizationOneInput},
    {"date_time_text", fuzz::DateTimeTextOneInput}, {"replay_file", fuzz::ReplayFileOneInput},
};

std::vector<fs::path> Inputs(const std::string& target)
{
    std::vector<fs::path> files;
    for (const char* kind : {"seeds", "found"})
    {
        std::error_code ignored;
        const fs::path dir = fs::path(TAILHOP_FUZZ_DIR) / kind / target;
        for (const auto& entry : fs::directory_iterator(dir, ignored))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    return files;
}

void PrintTo(const FuzzTarget& target, std::ostream* out)
{
    *out << target.name;
}

std::string TargetName(const ::testing::TestParamInfo<FuzzTarget>& param)
{
    return param.param.name;
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget>
{
};

TEST_P(FuzzReplay, EverySeedAndFoundInputPassesTheBody)
{
    const std::vector<fs::path> files = Inputs(GetParam().name);
    ASSERT_FALSE(files.empty()) << "no seeds for " << GetParam().name;
    for (const fs::path& file : files)
    {
        // A failed check aborts: the line before it names the input.
        std::fprintf(stderr, "replaying %s\n", file.string().c_str());
        const std::string bytes = testsupport::ReadBytes(file.string());
        EXPECT_EQ(
            GetParam().body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets), TargetName);

}  // namespace

// The folders tests save into: whatever a test is named, its folder is made
// directly in the temp folder, on a machine that never ran a test before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace
{

class TestFolderParam : public ::testing::TestWithParam<int>
{
};

TEST(TestFolder, AnyNameGivesAFolderOfItsOwnInTheTempFolder)
{
    const std::string names[] = {
        "Ways/ScreensContinue-AMiss/VideoWatched",  // a parameterised test's name
        "../../outside",
        "a name with spaces, * and ?",
        "",
        std::string(400, 'x'),  // longer than a file name may be
    };
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (const std::string& name : names)
    {
        const std::filesystem::path dir = testsupport::UniqueDir(name);
        ASSERT_FALSE(dir.empty()) << name;
        EXPECT_TRUE(std::filesystem::is_directory(dir)) << name;
        EXPECT_EQ(dir.parent_path(), temp) << name;
        EXPECT_EQ(dir.filename().string().rfind("tailhop-", 0), 0u) << name;
        std::filesystem::remove_all(dir);
    }
}

TEST_P(TestFolderParam, AParameterisedTestsNameIsOneFileName)
{
    const std::string name = testsupport::CurrentTestName();
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_NE(name.find("TestFolderParam"), std::string::npos) << name;
    const std::filesystem::path dir = testsupport::UniqueDir(name);
    ASSERT_FALSE(dir.empty()) << name;
    EXPECT_EQ(dir.parent_path(), std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Ways, TestFolderParam, ::testing::Values(1));

}  // namespace

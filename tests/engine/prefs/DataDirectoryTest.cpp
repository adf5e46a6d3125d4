/*
 * Checks how the folder for saved data is chosen and how it is made. Resolve turns an explicit
 * path and two environment variables into one path, which is compared as text. Create then works
 * on real folders, files and links in a temporary directory, where ModeOf reads back the
 * permissions it left and the error text tells why it refused. The environment and the umask
 * belong to the whole process, so the tests hold their changes to them within narrow bounds.
 */
#include "engine/prefs/DataDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

using engine::DataDirectory;

namespace
{

using testsupport::ScopedEnv;

struct ResolveCase
{
    // Empty means that no folder was asked for, and the choice falls through to the environment.
    const char* explicitDir;
    // Null stands for an unset variable, and the failure message prints it so. An empty value is a
    // case of its own with the same result.
    const char* xdg;
    const char* expected;
};

TEST(DataDirectoryTest, ResolvesExplicitThenXdgThenHome)
{
    const ScopedEnv home("HOME", "/home/player");
    const ResolveCase cases[] = {
        {"saves", "/xdg", "saves"},
        {"", "/xdg", "/xdg/tailhop"},
        {"", nullptr, "/home/player/.local/share/tailhop"},
        {"", "", "/home/player/.local/share/tailhop"},
        {"", "relative/xdg", "/home/player/.local/share/tailhop"},  // XDG wants absolute
    };
    for (const ResolveCase& c : cases)
    {
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataDirectory::Resolve(c.explicitDir), c.expected)
            << "explicit '" << c.explicitDir << "', XDG " << (c.xdg ? c.xdg : "unset");
    }
}

// Uses stat, which follows links, so a link yields the mode of the folder behind it. The mask
// drops the file type bits: a directory's 040700 comes back as 0700.
mode_t ModeOf(const std::string& path)
{
    struct stat info
    {
    };
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(DataDirectoryTest, CreatesMissingParentsPrivately)
{
    TempDir temp;
    const std::string target = temp.File("a/b/tailhop");
    const mode_t oldMask = umask(0);  // a permissive umask must not widen the mode
    std::string error;
    const bool made = DataDirectory::Create(target, error);
    // Put back before the ASSERT, which leaves the test on failure and would leave the process
    // with a mask of 0.
    umask(oldMask);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(ModeOf(temp.File("a")), 0700u);
    EXPECT_EQ(ModeOf(temp.File("a/b")), 0700u);
    EXPECT_EQ(ModeOf(target), 0700u);
    EXPECT_TRUE(DataDirectory::Create(target + "/", error)) << error;  // already there
}

// A folder that exists keeps the mode its owner gave it, and the folders
// above it too; a link to a folder is used, its target's mode untouched
// (a link to a system folder must never make it 0700).
TEST(DataDirectoryTest, LeavesTheModeOfAnExistingDirectoryOrALinkedOneAlone)
{
    TempDir temp;
    const std::string existing = temp.File("tailhop");
    const std::string place = temp.File("place");
    const std::string link = temp.File("linked");
    ASSERT_EQ(mkdir(existing.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(place.c_str(), 0700), 0);
    ASSERT_EQ(symlink(place.c_str(), link.c_str()), 0);
    // chmod sets these bits exactly, while a mode given to mkdir is cut by the umask: 0777 under
    // 022 would become 0755.
    chmod(temp.Path().c_str(), 0755);
    chmod(existing.c_str(), 0777);
    chmod(place.c_str(), 0755);
    std::string error;
    ASSERT_TRUE(DataDirectory::Create(existing, error)) << error;
    EXPECT_EQ(ModeOf(existing), 0777u);
    EXPECT_EQ(ModeOf(temp.Path()), 0755u);
    ASSERT_TRUE(DataDirectory::Create(link, error)) << error;
    EXPECT_EQ(ModeOf(place), 0755u);
    // A new folder under the link is the game's own.
    ASSERT_TRUE(DataDirectory::Create(link + "/saves", error)) << error;
    EXPECT_EQ(ModeOf(place + "/saves"), 0700u);
    EXPECT_EQ(ModeOf(place), 0755u);
}

TEST(DataDirectoryTest, ReportsADirectoryThatCannotBeCreated)
{
    TempDir temp;
    WriteBytes(temp.File("file"), "x");
    struct Case
    {
        std::string path;
        const char* reason;
    };
    // symlink does not check its target, so a link to a name that does not exist can be made.
    ASSERT_EQ(symlink(temp.File("gone").c_str(), temp.File("dangling").c_str()), 0);
    const Case cases[] = {{temp.File("file"), "a file of that name exists"},
                          {temp.File("dangling"), "symbolic link to a place that does not exist"},
                          {temp.File("dangling/sub"), "symbolic link"},
                          {temp.File("file/sub"), "a file of that name exists"},
                          {"", "empty"}};
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(DataDirectory::Create(c.path, error)) << c.path;
        // Looks for the reason as a part of the message, which may hold more text around it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace

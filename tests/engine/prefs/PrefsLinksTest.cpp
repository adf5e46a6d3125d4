// Symbolic links in the data folder are never followed: a link where the
// save or one of its journals should be is left alone (its target neither
// read, written, created nor changed in mode) and the game plays on the
// defaults; a data folder reached through a link is used where it leads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "PrefsFixture.h"

using engine::Log;
using engine::PlayerPrefs;

namespace
{

mode_t ModeOf(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::string LinkTarget(const std::string& path)
{
    char target[4096];
    const ssize_t n = readlink(path.c_str(), target, sizeof target);
    return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

// A save with 4321 diamonds, made by a store of its own in `dir`.
void MakeSave(const std::string& dir)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("PlayerDiamonds", 4321);
    PlayerPrefs::Close();
}

struct LinkCase
{
    const char* what;
    const char* linkName;  // in the data folder
    // What the link points at, in a folder of its own outside the data folder.
    enum Target
    {
        Damaged,
        ValidSave,
        Missing
    } target;
};

TEST_F(PlayerPrefsTest, ALinkWhereTheSaveShouldBeIsLeftAloneAndPlayGoesOnTheDefaults)
{
    PlayerPrefs::Close();
    const LinkCase cases[] = {
        {"the save, to a damaged file", "prefs.sqlite", LinkCase::Damaged},
        {"the save, to another save", "prefs.sqlite", LinkCase::ValidSave},
        {"the save, to nothing", "prefs.sqlite", LinkCase::Missing},
        {"the journal, to another file", "prefs.sqlite-wal", LinkCase::Damaged},
        {"the journal index, to nothing", "prefs.sqlite-shm", LinkCase::Missing},
    };
    for (const LinkCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempDir data;
        TempDir elsewhere;
        const std::string target = elsewhere.File("target");
        if (c.target == LinkCase::Damaged)
            WriteBytes(target, std::string(5000, 'z'));
        if (c.target == LinkCase::ValidSave)
        {
            MakeSave(elsewhere.Path());
            std::filesystem::rename(elsewhere.File(PlayerPrefs::kFileName), target);
        }
        if (c.target != LinkCase::Missing)
        {
            ASSERT_EQ(chmod(target.c_str(), 0644), 0);
        }
        const std::string before = c.target == LinkCase::Missing ? "" : ReadBytes(target);
        const std::string link = data.File(c.linkName);
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        Log::ClearHistory();

        EXPECT_FALSE(PlayerPrefs::Open(data.Path()));
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamonds", 75), 75);  // never read through it
        EXPECT_FALSE(PlayerPrefs::IsSaving());
        PlayerPrefs::SetInt("PlayerDiamonds", 80);
        for (int i = 0; i < 3; ++i) PlayerPrefs::Update(PlayerPrefs::kRetrySeconds);
        PlayerPrefs::Close();

        EXPECT_TRUE(Log::Contains(std::string(c.linkName) + " is a symbolic link"));
        EXPECT_EQ(LinkTarget(link), target);
        if (c.target == LinkCase::Missing)
        {
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        else
        {
            EXPECT_EQ(ReadBytes(target), before);
            EXPECT_EQ(ModeOf(target), 0644u);
        }
        // Nothing made or moved aside beside it: a damaged file behind a
        // link is not ours to move.
        int others = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            others += entry.path().filename() == c.linkName ? 0 : 1;
        EXPECT_EQ(others, 0);
    }
}

TEST_F(PlayerPrefsTest, ADataFolderReachedThroughALinkIsUsedWhereItLeads)
{
    PlayerPrefs::Close();
    TempDir place;
    ASSERT_EQ(chmod(place.Path().c_str(), 0755), 0);
    const std::string link = dir.File("linked");
    ASSERT_EQ(symlink(place.Path().c_str(), link.c_str()), 0);
    MakeSave(link);
    ASSERT_TRUE(PlayerPrefs::Open(link));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamonds"), 4321);
    PlayerPrefs::Close();
    EXPECT_TRUE(std::filesystem::is_regular_file(place.File(PlayerPrefs::kFileName)));
    EXPECT_EQ(ModeOf(place.File(PlayerPrefs::kFileName)), 0600u);
    EXPECT_EQ(ModeOf(place.Path()), 0755u);
}

}  // namespace

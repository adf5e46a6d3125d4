// The recordings kept in replays/: the newest ten and the best run's, the
// rest dropped, whatever order the runs were good in.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayLibrary.h"
#include "support/TempDir.h"

namespace game
{
namespace
{
namespace fs = std::filesystem;

// A recording named for its age `n` whose finished runs scored `scores`.
std::string WriteRecording(const std::string& folder, int n, std::vector<int> scores,
                           bool endClean = true)
{
    char name[64];
    // The two-digit padding makes the order of names the order of ages: n = 2 gives 000002 and n =
    // 12 gives 000012. It holds for n from 0 to 99.
    std::snprintf(name, sizeof name, "/run-20270101T0000%02dZ-001.thr", n);
    std::vector<std::uint8_t> bytes;
    ReplayFile::WriteStart(ReplayHeader{}, bytes);
    std::vector<std::uint8_t> payload;
    std::int64_t finger = 0;
    ReplayRecord frames;
    frames.kind = ReplayRecord::Kind::Frames;
    frames.count = 60;
    ReplayFile::WriteRecord(frames, finger, payload);
    // An empty list writes no RunEnd, which makes a recording without a finished run.
    for (int s : scores)
    {
        ReplayRecord end;
        end.kind = ReplayRecord::Kind::RunEnd;
        end.count = static_cast<std::uint64_t>(s);
        ReplayFile::WriteRecord(end, finger, payload);
    }
    // Without the End record the file looks like one left by a killed game.
    if (endClean)
    {
        ReplayRecord end;
        end.kind = ReplayRecord::Kind::End;
        end.count = 60;
        ReplayFile::WriteRecord(end, finger, payload);
    }
    ReplayFile::WriteChunk(payload, bytes);
    const std::string path = folder + name;
    testsupport::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

// Strips the folders, so lists are compared by file name and order only.
std::vector<std::string> Names(const std::vector<std::string>& paths)
{
    std::vector<std::string> names;
    for (const std::string& p : paths) names.push_back(fs::path(p).filename().string());
    return names;
}

// Of the recordings 0 to 13 the newest ten are 4 to 13. A best run in 2 or 0 lies outside them and
// makes 11 files, while one in 12 is already among them and leaves 10.
TEST(ReplayLibrary, KeepsTheNewestTenAndTheBestRunPastThem)
{
    struct Case
    {
        const char* what;
        int best;  // which of the 14 recordings holds the best run
        std::size_t kept;
    };
    const Case cases[] = {
        {"the best among the oldest", 2, 11},
        {"the best among the newest", 12, 10},
        {"the very first is the best", 0, 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const std::string folder = ReplayLibrary::Folder(dir.Path());
        ASSERT_EQ(folder, dir.Path() + "/replays");
        std::vector<std::string> all;
        // Killed (no clean end) or not, scores from 1 to 13, the best 90.
        for (int n = 0; n < 14; ++n)
            all.push_back(WriteRecording(folder, n, {n == c.best ? 90 : n + 1, 0}, n % 3 != 0));
        // Something else in the folder is not the library's to drop.
        testsupport::WriteBytes(folder + "/notes.txt", "mine");
        // The list must run from oldest to newest and leave out notes.txt.
        EXPECT_EQ(Names(ReplayLibrary::List(folder)), Names(all));
        // Recordings whose number divides by three have no End, so in the cases 12 and 0 the best
        // run sits in a killed recording and must still be found. A run of 0 follows it each time,
        // so the last score is not enough.
        EXPECT_EQ(ReplayLibrary::Best(folder), all[static_cast<std::size_t>(c.best)]);

        ReplayLibrary::Prune(folder);
        const std::vector<std::string> kept = ReplayLibrary::List(folder);
        EXPECT_EQ(kept.size(), c.kept);
        // Starts at 14 - 10 = 4, the oldest of the newest ten.
        for (std::size_t i = 4; i < all.size(); ++i)
            EXPECT_NE(std::find(kept.begin(), kept.end(), all[i]), kept.end()) << all[i];
        EXPECT_NE(std::find(kept.begin(), kept.end(), all[static_cast<std::size_t>(c.best)]),
                  kept.end());
        EXPECT_TRUE(fs::exists(folder + "/notes.txt"));
    }
}

// Best has to pass over a recording without runs, one whose only run scored 0 and one that cannot
// be parsed, and then name none of them.
TEST(ReplayLibrary, NoFinishedRunNamesNoBestAndAFileWhereTheFolderGoesRecordsNothing)
{
    testsupport::TempDir dir;
    const std::string folder = ReplayLibrary::Folder(dir.Path());
    WriteRecording(folder, 1, {});
    WriteRecording(folder, 2, {0});
    testsupport::WriteBytes(folder + "/run-20270101T000003Z-001.thr", "damaged");
    EXPECT_EQ(ReplayLibrary::Best(folder), "");
    struct stat info
    {
    };
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask keeps the permission bits only: the folder is open to its owner and closed to group
    // and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Two new names in the same second are apart.
    const std::string first = ReplayLibrary::NewPath(folder);
    // Puts the first name on disk before the second is asked for, so the second call meets a name
    // already taken.
    testsupport::WriteBytes(first, "");
    EXPECT_NE(ReplayLibrary::NewPath(folder), first);

    testsupport::TempDir other;
    // A plain file holds the name that the folder needs, so the folder cannot be created.
    testsupport::WriteBytes(other.Path() + "/replays", "a file");
    EXPECT_EQ(ReplayLibrary::Folder(other.Path()), "");
}

}  // namespace
}  // namespace game

// The executable as a player or a script starts it: a damaged save at start,
// and the flags it lists against the flags the README documents.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace
{
namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;

int RunTailhop(const std::string& args)
{
    // The arguments go to the shell unquoted, so spaces split them; paths passed in must not
    // contain any. Output is dropped, leaving the exit code and the files to check.
    const std::string cmd = std::string(TAILHOP_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Collects standard output only and ignores the exit code. If the process cannot be started the
// result is empty, so callers need to check that they got something.
std::string RunForOutput(const std::string& args)
{
    std::string out;
    std::FILE* pipe =
        popen((std::string(TAILHOP_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return out;
    // A line longer than the buffer arrives in several pieces, and appending them joins it again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
}

// Bytes that no SQLite version reads as a database (no header, no pages).
std::string Garbage()
{
    std::string bytes(6000, '\0');
    // The fixed seed makes every call return the same bytes, so a test can write them and later
    // compare the moved copy with a second call.
    unsigned state = 12345;
    for (char& c : bytes)
    {
        // Unsigned arithmetic wraps around by definition, so the sequence is the same on each run.
        // The byte is taken from the upper half because the low bits of such a generator repeat
        // quickly.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

// key -> "type:value" of every saved int, and "type" of the rest (floats and
// texts hold times and dates that differ between two runs).
std::map<std::string, std::string> SavedKeys(const std::string& file)
{
    std::map<std::string, std::string> keys;
    sqlite3* db = nullptr;
    // Read-only, so looking for a save that is missing does not create one.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        // SQLite can hand out a handle even when opening fails, and it still has to be closed.
        sqlite3_close(db);
        return keys;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) ==
        SQLITE_OK)
    {
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            // SQLite's text is valid only until the next step, hence the copies into strings.
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            keys[key] =
                type == "int" ? type + ":" + std::to_string(sqlite3_column_int64(stmt, 2)) : type;
        }
    }
    // The statement goes first, since sqlite3_close refuses while one is still open. Finalizing a
    // null statement, as after a failed prepare, does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return keys;
}

// Every "--name" written in `text`.
std::set<std::string> FlagsIn(const std::string& text)
{
    std::set<std::string> flags;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2))
    {
        std::size_t end = at + 2;
        // A name runs over lower-case letters and hyphens, so a space, "=" or backtick ends it.
        // The cast is needed because islower is undefined for negative values.
        while (end < text.size() &&
               (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '-'))
            ++end;
        if (end > at + 2)
            flags.insert(text.substr(at, end - at));
        // The loop adds 2 before it searches again, so this resumes exactly at the end of the
        // name. With "--frames" at 4, end is 12, at becomes 10 and the search goes on from 12. A
        // bare "--" is stepped over in the same way.
        at = end - 2;
    }
    return flags;
}

std::vector<fs::path> AsideCopies(const std::string& dir)
{
    std::vector<fs::path> copies;
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0)
            copies.push_back(entry.path());
    return copies;
}

struct StartCase
{
    const char* name;
    const char* flags;  // how the game is started, before --data-dir
};

class DamagedSaveAtStart : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(DamagedSaveAtStart, StartsWithTheDefaultsAndLogsTheCopyItMovedAside)
{
    const StartCase& c = GetParam();
    TempDir fresh;
    // The undamaged run comes first and supplies the values that the damaged one must end up with.
    ASSERT_EQ(RunTailhop(std::string(c.flags) + " --data-dir " + fresh.Path()), 0);
    const auto defaults = SavedKeys(fresh.File("prefs.sqlite"));
    // Without this, two saves that could not be read would give two empty maps and compare equal.
    ASSERT_FALSE(defaults.empty());

    TempDir damaged;
    testsupport::WriteBytes(damaged.File("prefs.sqlite"), Garbage());
    ASSERT_EQ(RunTailhop(std::string(c.flags) + " --data-dir " + damaged.Path()), 0);

    const auto copies = AsideCopies(damaged.Path());
    ASSERT_EQ(copies.size(), 1u);
    // The unreadable file must be kept byte for byte, so that the player's data is not lost.
    EXPECT_EQ(ReadBytes(copies[0].string()), Garbage());
    const std::string log = ReadBytes(damaged.File("tailhop.log"));
    EXPECT_NE(log.find("is not a readable database"), std::string::npos) << log;
    EXPECT_NE(log.find(copies[0].filename().string()), std::string::npos) << log;
    EXPECT_EQ(SavedKeys(damaged.File("prefs.sqlite")), defaults);
}

// The case names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Paths, DamagedSaveAtStart,
    ::testing::Values(StartCase{"Frames", "--headless --frames 60"},
                      StartCase{"Harness", "--headless --frames 60 --dump-state /dev/null"}),
    [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

TEST(DamagedSaveAtStartState, TheRunSeesAFreshPlayer)
{
    TempDir fresh;
    TempDir damaged;
    testsupport::WriteBytes(damaged.File("prefs.sqlite"), Garbage());
    // Both folders get the same command, so a difference in the dumps can come only from the
    // damaged save.
    for (const TempDir* dir : {&fresh, &damaged})
        ASSERT_EQ(RunTailhop("--headless --frames 60 --data-dir " + dir->Path() + " --dump-state " +
                             dir->File("state.json")),
                  0);
    const auto a = nlohmann::json::parse(ReadBytes(fresh.File("state.json")));
    const auto b = nlohmann::json::parse(ReadBytes(damaged.File("state.json")));
    // A key missing from a dump reads as null, so one that only a single dump has still shows up
    // as a difference.
    for (const char* key :
         {"state", "diamonds", "savedDiamonds", "bestScore", "playedGames", "isInTutorial"})
        EXPECT_EQ(b.value(key, nlohmann::json()), a.value(key, nlohmann::json())) << key;
}

// The README's screenshot command, on the plain run and on a scripted one.
class ScreenshotFlag : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(ScreenshotFlag, WritesThePngOfTheReferenceScreen)
{
    TempDir dir;
    const std::string shot = dir.File("shot.png");
    ASSERT_EQ(RunTailhop(std::string(GetParam().flags) + " --data-dir " + dir.Path() +
                         " --screenshot " + shot),
              0);
    const std::string png = ReadBytes(shot);
    // 24 bytes reach the end of the height: an 8-byte signature, 4 of chunk length, 4 of chunk
    // type, then width and height at 16 and 20.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // PNG stores its numbers with the highest byte first. Going through unsigned char keeps bytes
    // of 0x80 and above from turning negative and filling the higher bits.
    auto be32 = [&png](std::size_t at)
    {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 720u);  // IHDR width and height
    EXPECT_EQ(be32(20), 1280u);
    EXPECT_NE(ReadBytes(dir.File("tailhop.log")).find("tailhop stopped"), std::string::npos);
}

// The folder does not exist and the run is not to create it. The failed write has to reach the
// exit code, where a script can see it.
TEST_P(ScreenshotFlag, AScreenshotThatCannotBeWrittenExitsWithOne)
{
    TempDir dir;
    EXPECT_EQ(RunTailhop(std::string(GetParam().flags) + " --data-dir " + dir.Path() +
                         " --screenshot " + dir.File("no-such-folder/shot.png")),
              1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ScreenshotFlag,
    ::testing::Values(StartCase{"Frames", "--headless --frames 30"},
                      StartCase{"Harness", "--headless --frames 30 --dump-state /dev/null"}),
    [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

// Every flag --help lists is in the README's table, and nothing else is.
TEST(Flags, TheReadmeTableListsExactlyTheFlagsOfHelp)
{
    std::set<std::string> help;
    std::istringstream usage(RunForOutput("--help"));
    // Takes the lines that open with two spaces and a flag, up to the next space: "  --frames N"
    // has its space at 10, so 8 characters from 2 give "--frames".
    for (std::string line; std::getline(usage, line);)
        if (line.rfind("  --", 0) == 0)
            help.insert(line.substr(2, line.find(' ', 2) - 2));
    // Stops when --help printed nothing or its layout changed, before an empty set is compared.
    ASSERT_GE(help.size(), 10u);

    std::set<std::string> readme;
    std::ifstream in(std::string(TAILHOP_SOURCE_DIR) + "/README.md");
    bool inSection = false;
    for (std::string line; std::getline(in, line);)
    {
        // Each heading of this level switches the section on or off, so tables elsewhere in the
        // README are left out.
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## Command-line flags";
        if (!inSection || line.rfind("| `--", 0) != 0)
            continue;
        // Only the first cell counts, so a flag mentioned in another row's description does not
        // pass as documented. One cell may name several flags.
        const std::set<std::string> inCell = FlagsIn(line.substr(1, line.find('|', 1) - 1));
        readme.insert(inCell.begin(), inCell.end());
    }
    EXPECT_EQ(readme, help);
}

}  // namespace

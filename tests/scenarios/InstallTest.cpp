// The game as a package installs it: `cmake --install` into a staging root,
// the prefix moved elsewhere, the binary started from an unrelated working
// directory. It must find its data next to itself and draw exactly what the
// build tree draws.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace
{
namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;

struct Result
{
    // Stays -1 when the pipe could not be opened or the command did not exit normally, for example
    // on a signal, so a check for 0 or for 1 fails in those cases too.
    int code = -1;
    std::string output;  // stdout and stderr
};

// Blocks until the command ends. The text goes through a shell, which is why callers can chain
// `cd` with `&&` and put variable assignments in front of a program.
Result Shell(const std::string& command)
{
    Result r;
    // The added redirection binds to the last command of a chain: in `cd X && env ... tailhop` it
    // is the game's stderr that joins the output.
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return r;
    // A line longer than the buffer arrives in pieces and is joined again here. Reading to the end
    // before closing keeps a talkative child from blocking on a full pipe.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code, so the code has to be unpacked before it can
    // be compared with 0 or 1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A short seeded autoplay that ends on a picture of the course and the HUD.
std::string PlayArgs(const std::string& dataDir, const std::string& shot)
{
    return " --headless --autoplay --runs 1 --landings-per-run 2 --seed 7 --data-dir " + dataDir +
           " --screenshot " + shot;
}

// One installation serves the whole suite, while `work_` is new for each test. A test that changes
// the installed tree must put it back for the others.
class InstalledGame : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        staging_ = new TempDir();
        // DESTDIR goes in front of the prefix, so the files land in `<staging>/opt/tailhop` and
        // the machine's own /opt is left alone.
        const Result install = Shell("DESTDIR=" + staging_->Path() + " " + TAILHOP_CMAKE +
                                     " --install " + TAILHOP_BUILD_DIR + " --prefix /opt/tailhop");
        ASSERT_EQ(install.code, 0) << install.output;
        // Moved after installing: nothing may point back at the staging path.
        prefix_ = staging_->Path() + "/moved";
        fs::rename(staging_->Path() + "/opt/tailhop", prefix_);
    }
    static void TearDownTestSuite()
    {
        delete staging_;
        staging_ = nullptr;
    }

    std::string Binary() const { return prefix_ + "/bin/tailhop"; }

    // Static because the suite's set-up runs before any fixture object exists.
    static TempDir* staging_;
    static std::string prefix_;
    TempDir work_;
};

TempDir* InstalledGame::staging_ = nullptr;
std::string InstalledGame::prefix_;

TEST_F(InstalledGame, LaysOutTheBinaryDataMenuEntryIconsMetainfoAndManPage)
{
    for (const char* file :
         {"bin/tailhop", "share/tailhop/i18n/en.json", "share/tailhop/art/sprites.json",
          "share/tailhop/art/1x/app_icon.png", "share/tailhop/art/2x/app_icon.png",
          "share/applications/tailhop.desktop", "share/icons/hicolor/scalable/apps/tailhop.svg",
          "share/icons/hicolor/48x48/apps/tailhop.png",
          "share/icons/hicolor/256x256/apps/tailhop.png",
          "share/metainfo/io.tailhop.tailhop.metainfo.xml", "share/man/man6/tailhop.6.gz"})
        EXPECT_TRUE(fs::is_regular_file(prefix_ + "/" + file)) << file;
}

TEST_F(InstalledGame, PlaysFromAnotherDirectoryAndDrawsWhatTheBuildTreeDraws)
{
    const std::string installedShot = work_.File("installed.png");
    const std::string builtShot = work_.File("built.png");
    // Unsetting the variable keeps a value inherited from the caller from pointing the game at
    // other data.
    const Result installed = Shell("cd " + work_.Path() + " && env -u TAILHOP_DATA_DIR " +
                                   Binary() + PlayArgs(work_.File("data-a"), installedShot));
    ASSERT_EQ(installed.code, 0) << installed.output;
    const Result built = Shell("env -u TAILHOP_DATA_DIR " + std::string(TAILHOP_BINARY) +
                               PlayArgs(work_.File("data-b"), builtShot));
    ASSERT_EQ(built.code, 0) << built.output;
    const std::string a = ReadBytes(installedShot);
    // Placeholders instead of art would still make a PNG: ask for the very
    // same picture as the build tree's, which draws the real art.
    ASSERT_GT(a.size(), 10000u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both PNGs as text.
    EXPECT_TRUE(a == ReadBytes(builtShot)) << "the installed copy draws another picture";
}

TEST_F(InstalledGame, MissingDataExitsWithOneNamingEveryPlaceTried)
{
    fs::rename(prefix_ + "/share/tailhop", prefix_ + "/share/tailhop-away");
    const Result r = Shell("env -u TAILHOP_DATA_DIR " + Binary() + " --headless --frames 2" +
                           " --data-dir " + work_.File("data"));
    // Put back before the first check, so a failed expectation cannot leave the later tests
    // without data.
    fs::rename(prefix_ + "/share/tailhop-away", prefix_ + "/share/tailhop");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("i18n/en.json"), std::string::npos) << r.output;
    // The path is matched as composed from the binary's directory, with `..` left in; a normalised
    // path in the message would fail here.
    EXPECT_NE(r.output.find(prefix_ + "/bin/../share/tailhop"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(prefix_ + "/bin/assets"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("TAILHOP_DATA_DIR"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(work_.File("data"))) << "nothing is written before the data is found";
}

TEST_F(InstalledGame, TheDataDirectoryVariableOverridesAndIsTheOnlyPlaceTried)
{
    const std::string elsewhere = work_.File("share-copy");
    fs::copy(prefix_ + "/share/tailhop", elsewhere, fs::copy_options::recursive);
    const Result good = Shell("TAILHOP_DATA_DIR=" + elsewhere + " " + Binary() +
                              " --headless --frames 2 --data-dir " + work_.File("d1"));
    EXPECT_EQ(good.code, 0) << good.output;
    // The installed data is still in place during this run, so a fallback to it would end with 0
    // instead of 1.
    const Result bad = Shell("TAILHOP_DATA_DIR=" + work_.File("nowhere") + " " + Binary() +
                             " --headless --frames 2 --data-dir " + work_.File("d2"));
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.output.find(work_.File("nowhere")), std::string::npos) << bad.output;
    EXPECT_EQ(bad.output.find("share/tailhop"), std::string::npos)
        << "an override that fails must not fall back silently: " << bad.output;
}

TEST(BuiltBinary, HoldsNoPathOfTheBuildMachine)
{
    const std::string bytes = ReadBytes(TAILHOP_BINARY);
    // Guards the searches below: an empty or cut-off read would hold no path either and pass for
    // nothing.
    ASSERT_GT(bytes.size(), 100000u);
    for (const std::string& path :
         {std::string(TAILHOP_SOURCE_DIR), std::string(TAILHOP_BUILD_DIR)})
        EXPECT_EQ(bytes.find(path), std::string::npos) << path << " is in the binary";
}

}  // namespace

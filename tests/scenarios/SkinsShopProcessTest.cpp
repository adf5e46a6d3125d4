// The executable: a skin bought in one process is still owned and active in
// the next, even when the first is killed right after the purchase.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ScreensRealScene.h"
#include "support/KilledGame.h"

namespace
{

// Runs the built executable in child processes that share nothing but dir_, so whatever a later
// run knows must have come from disk.
class SkinsShopProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir_ = screens_real::FreshDir("skins-process");
        screens_real::SavePastTutorial(dir_, 150);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the text is written before
        // the path is handed to a child.
        std::ofstream(path) << text;
        return path;
    }
    pid_t Start(const std::string& script) const
    {
        const pid_t pid = fork();
        if (pid == 0)
        {
            const std::string out = (dir_ / "out.txt").string();
            std::freopen(out.c_str(), "w", stdout);
            // Appending after the line above has emptied the file lets both streams share out.txt
            // without the second wiping the first.
            std::freopen(out.c_str(), "a", stderr);
            execl(TAILHOP_BINARY, TAILHOP_BINARY, "--headless", "--script", script.c_str(),
                  "--data-dir", dir_.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit leaves without running the test program's exit
            // handlers or flushing its copied buffers a second time.
            _exit(127);
        }
        return pid;
    }
    static int Wait(pid_t pid)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit code and gives -1, so it can't pass for a success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json Read(const std::string& name) const
    {
        std::ifstream in(dir_ / name);
        // With exceptions off, bad or absent JSON gives a discarded value instead of throwing.
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::filesystem::path dir_;
};

TEST_F(SkinsShopProcess, ABoughtSkinSurvivesAKilledProcess)
{
    // Killed right after the purchase, the process still running.
    const testsupport::KilledGame bought = testsupport::RunScriptAndKill(
        dir_, {"--data-dir", dir_.string()},
        "frames 60\ntap SkinsButton\nwait 0.8\ntap SkinTile_cat_02\nwait 0.4\n"
        "tap BuyButton\nwait 0.4");
    ASSERT_TRUE(bought.killed) << "the purchase never happened";
    ASSERT_EQ(bought.state["skins"]["active"], "cat_02");

    // This script buys nothing; it only opens the shop and dumps the state, so the skin it reports
    // must come from the saved data.
    const std::string look = Write("look.txt", "frames 60\ntap SkinsButton\nwait 0.8\ndump " +
                                                   (dir_ / "after.json").string() + "\n");
    ASSERT_EQ(Wait(Start(look)), 0);
    const nlohmann::json after = Read("after.json");
    EXPECT_EQ(after["skins"]["active"], "cat_02");
    EXPECT_EQ(after["skins"]["unlocked"], nlohmann::json::array({"cat_01", "cat_02"}));
    EXPECT_EQ(after["skins"]["unlockedCount"], 2);
    // The player began with 150 diamonds, so 50 left means that 100 were spent, once, and that the
    // payment was saved along with the skin.
    EXPECT_EQ(after["savedDiamonds"], 50);
}

}  // namespace

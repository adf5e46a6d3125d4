// A new player's path through the real game scene (world, cat, camera and
// screens), headless: the consent question of a fresh installation, the menu
// of a player past the tutorial, a run with a real jump and a real miss by the
// autoplay bot through the touch path, the continue offer paid with diamonds
// or a video, the second miss and the way back to the menu. State and panel
// are checked in the state dump, as scripts read them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ScreensRealScene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SharedData.h"
#include "game/scene/Harness.h"
#include "game/ui/ScreensDump.h"
#include "game/world/AutoplayBot.h"

namespace
{
using Outcome = game::AutoplayBot::Outcome;

using screens_real::FreshDir;
using screens_real::SavePastTutorial;

class ScreensPath : public screens_real::RealScene
{
protected:
    void Open(bool pastTutorial, platform::AdFillMode ads)
    {
        // A parameterised test's name holds a '/': not in a file name.
        NewData(testsupport::CurrentTestName() + std::to_string(static_cast<int>(ads)),
                pastTutorial);
        game::HarnessOptions options;
        options.ads = ads;
        Launch(options);
    }

    nlohmann::json Dump() const { return harness_->Dump(); }
    // Read every frame while waiting: the dump's own sources, without the
    // cost of the whole dump.
    static bool Offer() { return game::DumpScreens()["continueOfferShown"]; }

    // Steps until `done`, writing down every state the run passes through.
    bool Watch(const std::function<bool()>& done, float seconds)
    {
        return harness_->RunUntil(
            [&]
            {
                const std::string s = State();
                if (states_.empty() || states_.back() != s)
                    states_.push_back(s);
                offerSeen_ = offerSeen_ || Offer();
                return done();
            },
            seconds);
    }
    bool WaitState(const std::string& state, float seconds = 10.0f)
    {
        return Watch([&] { return State() == state; }, seconds);
    }
    // A panel counts once its slide is over and its buttons take taps.
    bool WaitPanel(const std::string& panel, const char* button, float seconds = 5.0f)
    {
        return Watch([&] { return Panel() == panel && Shown(button); }, seconds);
    }
    // From here on, the states passed through, starting with the present one.
    void StartWatching()
    {
        states_ = {State()};
        offerSeen_ = false;
    }
    void ExpectAt(const std::string& state, const std::string& panel, const char* step)
    {
        const nlohmann::json d = Dump();
        EXPECT_EQ(d["state"], state) << step;
        EXPECT_EQ(d["activePanel"], panel) << step;
    }

    // Menu, Play, a landed jump, then a miss up to the continue offer.
    void PlayToTheOffer()
    {
        ASSERT_TRUE(WaitPanel("Main_menu_panel", "PlayButton")) << Dump().dump();
        ExpectAt("Menu", "Main_menu_panel", "menu");
        EXPECT_EQ(Dump()["historyDepth"], 1);
        Tap("PlayButton");
        ASSERT_TRUE(WaitState("Running"));
        ExpectAt("Running", "Gameplay_panel", "run started");
        const Outcome jump = bot_.Jump(*harness_);
        ASSERT_TRUE(jump == Outcome::Landed || jump == Outcome::Perfect);
        scoreAtMiss_ = Dump()["score"];
        EXPECT_GE(scoreAtMiss_, 1);
        ExpectAt("Running", "Gameplay_panel", "after the jump");
        ASSERT_EQ(bot_.Miss(*harness_), Outcome::Fell);
        ASSERT_TRUE(Watch([&] { return Offer(); }, 5.0f)) << "no continue offer after the miss";
        ExpectAt("Continue", "Gameplay_panel", "offer");
    }
    // The second miss of the run: no offer, the menu comes back.
    void MissAgainToTheMenu()
    {
        ASSERT_EQ(bot_.Miss(*harness_), Outcome::Fell);
        StartWatching();
        ASSERT_TRUE(
            Watch([&] { return State() == "Menu" && Panel() == "Main_menu_panel"; }, 10.0f));
        const std::vector<std::string> expected{"Continue", "Finished", "FirstFinished", "Menu"};
        EXPECT_EQ(states_, expected) << "the lose area's Continue turns Finished at once";
        EXPECT_FALSE(offerSeen_) << "a second miss in a run is not offered a continue";
        ExpectAt("Menu", "Main_menu_panel", "back in the menu");
        EXPECT_EQ(Dump()["historyDepth"], 1);
        EXPECT_EQ(Dump()["playedGames"], 1);
    }

    game::AutoplayBot bot_;
    std::vector<std::string> states_;
    bool offerSeen_ = false;
    int scoreAtMiss_ = 0;
};

TEST_F(ScreensPath, AFreshInstallationAsksForConsentFirstAndTheFirstRunStartsByItself)
{
    Open(false, platform::AdFillMode::Fill);
    ASSERT_TRUE(WaitPanel("GDPR_panel", "ConsentAgreeButton"));
    EXPECT_EQ(State(), "Menu");
    EXPECT_FALSE(Shown("PlayButton"));
    Tap("ConsentAgreeButton");
    ASSERT_TRUE(WaitState("Running"));
    ExpectAt("Running", "Gameplay_panel", "first run");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SharedData::SHOW_TUTORIAL), 1)
        << "the first run is the tutorial's";
    EXPECT_FALSE(Shown("Main_menu_panel"));
    EXPECT_TRUE(Shown("PauseButton"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SharedData::ASKED_FOR_AD_CONSENT), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SharedData::AD_CONSENT_OBTAINED), 1);
}

// The three ways through the offer. With no video to show the offer is the
// diamonds; with one loaded it is the video, watched or closed early.
struct ContinueCase
{
    const char* name;
    platform::AdFillMode ads;
    const char* offered;     // the button the offer shows
    const char* notOffered;  // and the one it hides
    bool closeEarly;
    int diamondsLeft;
};

void PrintTo(const ContinueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScreensContinue : public ScreensPath, public ::testing::WithParamInterface<ContinueCase>
{
};

TEST_P(ScreensContinue, AMissIsOfferedOneContinueAndTheSecondEndsTheRun)
{
    const ContinueCase& c = GetParam();
    Open(true, c.ads);
    if (c.ads == platform::AdFillMode::Fill)
        harness_->RunSeconds(1.0f);  // the first video loads
    PlayToTheOffer();
    EXPECT_TRUE(Shown(c.offered));
    EXPECT_FALSE(Shown(c.notOffered));
    EXPECT_TRUE(Shown("ContinueDeclineButton"));
    EXPECT_EQ(Dump()["savedDiamonds"], 75);

    StartWatching();
    Tap(c.offered);
    if (std::string(c.offered) == "ContinueVideoButton")
    {
        EXPECT_TRUE(Dump()["adShowing"]);
        EXPECT_FALSE(Offer()) << "the offer closes under the video";
        EXPECT_EQ(State(), "Continue") << "the run waits for the video";
        if (c.closeEarly)
        {
            harness_->RunSeconds(1.0f);
            Tap("AdCloseButton");
        }
        else
        {
            ASSERT_TRUE(Watch([&] { return !Dump()["adShowing"].get<bool>(); }, 7.0f));
        }
        EXPECT_FALSE(Dump()["adShowing"]);
    }

    if (c.closeEarly)
    {
        ASSERT_TRUE(
            Watch([&] { return State() == "Menu" && Panel() == "Main_menu_panel"; }, 10.0f));
        const std::vector<std::string> expected{"Continue", "Finished", "FirstFinished", "Menu"};
        EXPECT_EQ(states_, expected) << "a video closed early finishes the run";
        ExpectAt("Menu", "Main_menu_panel", "closed early");
        EXPECT_EQ(Dump()["historyDepth"], 1);
        EXPECT_EQ(Dump()["playedGames"], 1);
        EXPECT_EQ(Dump()["savedDiamonds"], c.diamondsLeft);
        return;
    }
    ASSERT_TRUE(WaitState("Running", 3.0f));
    ExpectAt("Running", "Gameplay_panel", "continued");
    EXPECT_FALSE(Offer());
    EXPECT_EQ(Dump()["diamonds"], c.diamondsLeft);
    EXPECT_EQ(Dump()["savedDiamonds"], c.diamondsLeft);
    EXPECT_EQ(Dump()["score"], scoreAtMiss_) << "the continue keeps the run's score";
    MissAgainToTheMenu();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ScreensContinue,
    ::testing::Values(ContinueCase{"Diamonds", platform::AdFillMode::NoFill, "ContinueGemsButton",
                                   "ContinueVideoButton", false, 45},
                      ContinueCase{"VideoWatched", platform::AdFillMode::Fill,
                                   "ContinueVideoButton", "ContinueGemsButton", false, 75},
                      ContinueCase{"VideoClosedEarly", platform::AdFillMode::Fill,
                                   "ContinueVideoButton", "ContinueGemsButton", true, 75}),
    [](const ::testing::TestParamInfo<ContinueCase>& testInfo)
    { return std::string(testInfo.param.name); });

// The command line's --ads through the binary: with no fill the offer's
// diamonds take the continue; with a video loaded that button is not there
// and the script's tap fails (exit code 3).
struct AdsFlagCase
{
    const char* mode;
    int exitCode;
    int diamondsLeft;
};

void PrintTo(const AdsFlagCase& c, std::ostream* os)
{
    *os << c.mode;
}

class ScreensAdsFlag : public ::testing::TestWithParam<AdsFlagCase>
{
};

TEST_P(ScreensAdsFlag, TheOfferFollowsWhatTheAdsReport)
{
    const AdsFlagCase& c = GetParam();
    const auto dir = FreshDir(std::string("ads-") + c.mode);
    SavePastTutorial(dir);
    {
        std::ofstream script(dir / "path.txt");
        script << "wait 1.5\n"  // the menu slides in; a video loads
                  "tap PlayButton\n"
                  "until Running 5\n"
                  "jump\n"
                  "miss\n"
                  "wait 2\n"  // the flash, then the offer
                  "dump "
               << (dir / "offer.json").string()
               << "\n"
                  "tap ContinueGemsButton\n"
                  "frames 2\n"
                  "dump "
               << (dir / "continued.json").string() << "\n";
    }
    const std::string cmd = std::string(TAILHOP_BINARY) + " --headless --data-dir " + dir.string() +
                            " --ads " + c.mode + " --script " + (dir / "path.txt").string() +
                            " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.mode;
    std::ifstream offerFile(dir / "offer.json");
    ASSERT_TRUE(offerFile) << "no dump at the offer";
    const nlohmann::json offer = nlohmann::json::parse(offerFile);
    EXPECT_EQ(offer["state"], "Continue");
    EXPECT_EQ(offer["continueOfferShown"], true);
    EXPECT_EQ(offer["savedDiamonds"], 75);
    std::ifstream continuedFile(dir / "continued.json");
    if (c.exitCode != 0)
    {
        EXPECT_FALSE(continuedFile) << "the script stops at the failed tap";
        std::filesystem::remove_all(dir);
        return;
    }
    ASSERT_TRUE(continuedFile);
    const nlohmann::json continued = nlohmann::json::parse(continuedFile);
    EXPECT_EQ(continued["state"], "Running");
    EXPECT_EQ(continued["savedDiamonds"], c.diamondsLeft);
    EXPECT_EQ(continued["continueOfferShown"], false);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreensAdsFlag,
                         ::testing::Values(AdsFlagCase{"nofill", 0, 45},
                                           AdsFlagCase{"fill", 3, 75}),
                         [](const ::testing::TestParamInfo<AdsFlagCase>& testInfo)
                         { return std::string(testInfo.param.mode); });

}  // namespace

// The local ad client: what loading reports in each fill mode, the order of
// a video's reports, the reward only for a video watched to the end, and
// reloading after every showing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "platform/ads/AdFillMode.h"
#include "platform/ads/IRewardedVideoListener.h"
#include "platform/ads/LocalRewardedVideoClient.h"
#include "support/EngineFixture.h"

namespace
{
using platform::AdFillMode;
using platform::LocalRewardedVideoClient;

constexpr const char* kPlacement = "TailhopRewardedVideoPlacement";

// Records the client's reports in order of arrival. The client is given only the name of the game
// object, not this listener, so the name used in MakeListener must match the one passed to
// Initialize in Start.
class Listener : public engine::Component, public platform::IRewardedVideoListener
{
public:
    void OnHaveAd(const std::string& p) override { Log("HaveAd", p); }
    void OnNoAd(const std::string& p) override { Log("NoAd", p); }
    void OnPauseForAd(const std::string& p) override { Log("PauseForAd", p); }
    void OnUserEarnedIncentive(const std::string& p) override { Log("Earned", p); }
    void OnResumeAfterAd(const std::string& p) override { Log("Resume", p); }

    std::vector<std::string> reports;

private:
    void Log(const char* what, const std::string& placement)
    {
        // Every report passes through here, so the placement is checked each time. A mismatch
        // fails the test but the report is still logged, which keeps the sequence whole for the
        // later comparison.
        EXPECT_EQ(placement, kPlacement);
        reports.emplace_back(what);
    }
};

class LocalAdClientTest : public testsupport::EngineFixture
{
protected:
    Listener& MakeListener()
    {
        return engine::GameObject::Create("AdsController").AddComponent<Listener>();
    }
    // Brings the client to the point where it loads on its own: after StartAutomaticReloading the
    // tests only let time pass. The listener's object is made before this call.
    void Start(LocalRewardedVideoClient& client)
    {
        client.Initialize("AdsController", {});
        client.CreatePlacement(kPlacement, platform::AdSizeClass::RewardedVideo);
        client.StartAutomaticReloading(kPlacement);
    }
    // Turns seconds into frames at 60 per second. The cast truncates, so the added half rounds to
    // the nearest frame: 0.75 s gives 45.5 and thus 45 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(LocalAdClientTest, FillModesDecideWhatEachLoadingAttemptReports)
{
    struct Case
    {
        AdFillMode mode;
        std::vector<std::string> firstThree;
    };
    // nofill retries every 4 s; flaky fails first, then fills, and waits after a fill.
    const Case cases[] = {
        {AdFillMode::Fill, {"HaveAd"}},
        {AdFillMode::NoFill, {"NoAd", "NoAd", "NoAd"}},
        {AdFillMode::Flaky, {"NoAd", "HaveAd"}},
    };
    for (const Case& c : cases)
    {
        // Each mode starts from a reset engine, before another object named AdsController is
        // created for it.
        engine::Engine::Instance().Reset();
        Listener& listener = MakeListener();
        LocalRewardedVideoClient client(c.mode);
        Start(client);
        // No attempt may have reported after 0.4 s, so loading has to take time in every mode.
        Seconds(0.4f);
        EXPECT_TRUE(listener.reports.empty()) << platform::AdFillModeName(c.mode);
        // The clock now stands at 9.4 s. With retries 4 s apart, the third nofill report comes 8 s
        // after the first and fits in, while a fourth would come 12 s after it and cannot.
        Seconds(9.0f);
        EXPECT_EQ(listener.reports, c.firstThree) << platform::AdFillModeName(c.mode);
    }
}

TEST_F(LocalAdClientTest, AVideoWatchedToTheEndEarnsTheRewardBeforeTheResume)
{
    Listener& listener = MakeListener();
    LocalRewardedVideoClient client(AdFillMode::Fill);
    Start(client);
    Seconds(1.0f);
    ASSERT_TRUE(client.HasLoadedAd(kPlacement));
    // Drops the HaveAd from loading, so the lists below hold only what the showing reports.
    listener.reports.clear();

    ASSERT_TRUE(client.ShowPlacement(kPlacement));
    EXPECT_TRUE(client.videoShowing());
    EXPECT_NE(engine::GameObject::Find("AdCloseButton"), nullptr);
    // The video must still be running at 4.5 s and be over at 5.25 s, so its length is pinned
    // between the two. No reward may be reported before it ends.
    Seconds(4.5f);
    EXPECT_EQ(listener.reports, std::vector<std::string>{"PauseForAd"});
    Seconds(0.75f);
    EXPECT_FALSE(client.videoShowing());
    EXPECT_EQ(listener.reports, (std::vector<std::string>{"PauseForAd", "Earned", "Resume"}));
    EXPECT_EQ(engine::GameObject::Find("AdVideoPanel"), nullptr);
    // The next video loads by itself.
    Seconds(1.0f);
    EXPECT_EQ(listener.reports.back(), "HaveAd");
    EXPECT_TRUE(client.HasLoadedAd(kPlacement));
}

TEST_F(LocalAdClientTest, ClosingEarlyResumesWithoutTheReward)
{
    Listener& listener = MakeListener();
    LocalRewardedVideoClient client(AdFillMode::Fill);
    Start(client);
    Seconds(1.0f);
    listener.reports.clear();
    ASSERT_TRUE(client.ShowPlacement(kPlacement));
    Seconds(2.0f);
    client.CloseVideo();
    Frames(1);
    EXPECT_EQ(listener.reports, (std::vector<std::string>{"PauseForAd", "Resume"}));
    // Now 7 s after the start, well past the moment the video would have ended by itself. A timer
    // left running by the early close would show up here as a late reward. Only that report is
    // counted, because the next video may have loaded meanwhile and added its own.
    Seconds(5.0f);
    EXPECT_EQ(std::count(listener.reports.begin(), listener.reports.end(), "Earned"), 0);
}

TEST_F(LocalAdClientTest, NothingShowsWithoutALoadedVideo)
{
    Listener& listener = MakeListener();
    LocalRewardedVideoClient client(AdFillMode::NoFill);
    EXPECT_FALSE(client.ShowPlacement(kPlacement));  // not even initialised
    Start(client);
    Seconds(1.0f);
    EXPECT_FALSE(client.ShowPlacement(kPlacement));
    EXPECT_FALSE(client.videoShowing());
    // The single NoAd comes from loading; neither refused showing may add a report, not even a
    // pause.
    EXPECT_EQ(listener.reports, std::vector<std::string>{"NoAd"});
}

TEST_F(LocalAdClientTest, AnEngineResetUnderAVideoEndsItUnrewarded)
{
    MakeListener();
    LocalRewardedVideoClient client(AdFillMode::Fill);
    Start(client);
    Seconds(1.0f);
    ASSERT_TRUE(client.ShowPlacement(kPlacement));
    // The client outlives the reset while its video is on screen, and must notice the end without
    // a call to CloseVideo.
    engine::Engine::Instance().Reset();
    EXPECT_FALSE(client.videoShowing());
    Frames(2);  // no dangling panel is touched
}

TEST(AdFillModeTest, ParsesTheThreeModesOnly)
{
    // The mode starts as Fill, so "fill" is parsed only after the other two have changed it;
    // parsed first, it would pass even if nothing were written.
    AdFillMode mode = AdFillMode::Fill;
    EXPECT_TRUE(platform::ParseAdFillMode("nofill", mode));
    EXPECT_EQ(mode, AdFillMode::NoFill);
    EXPECT_TRUE(platform::ParseAdFillMode("flaky", mode));
    EXPECT_EQ(mode, AdFillMode::Flaky);
    EXPECT_TRUE(platform::ParseAdFillMode("fill", mode));
    EXPECT_EQ(mode, AdFillMode::Fill);
    // Matching is case-sensitive, and an empty text is refused rather than taken as a default.
    EXPECT_FALSE(platform::ParseAdFillMode("Fill", mode));
    EXPECT_FALSE(platform::ParseAdFillMode("", mode));
}

}  // namespace

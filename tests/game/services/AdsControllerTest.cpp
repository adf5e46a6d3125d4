// The ad component against the recording client: the consent it passes,
// the buttons it switches on each availability report, a diamonds video,
// and the copy a reloaded scene brings.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SharedData.h"
#include "game/services/AdsController.h"
#include "game/services/ServiceClients.h"
#include "platform/ads/RecordingAdClient.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace
{
using game::AdsController;
using Report = platform::RecordingAdClient::Report;
// Runs the ad component against a client that only records calls, so each test plays the ad
// network's part by delivering reports by hand. The fixture opens the saved data in a temporary
// directory and points the shared client pointer at its own recorder before a component exists.
// Make builds four buttons and one component wired to them, and Deliver or DeliverVideo then
// drives the component's callbacks. The tests read the result from three places: the recorder's
// fields, the buttons' active state and the saved diamonds.
constexpr const char* kPlacement = "TailhopRewardedVideoPlacement";

class AdsControllerTest : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir_.Path()));
        game::ServiceClients::adClient = &client_;
    }
    void TearDown() override
    {
        // The engine goes down first, while the client pointer and the saved data are still
        // usable, so a component that touches either on its way out finds them.
        EngineFixture::TearDown();
        game::ServiceClients::adClient = nullptr;
        engine::PlayerPrefs::Close();
    }
    struct Buttons
    {
        engine::GameObject* shop;
        engine::GameObject* skins;
        engine::GameObject* video;
        engine::GameObject* gems;
    };
    // The button fields are filled between BeginBuild and EndBuild, so they are set by the time
    // the build is closed. The returned reference is good only while that component lives; the
    // last test drops the one for its second copy.
    AdsController& Make(Buttons& b)
    {
        b = {&engine::GameObject::Create("ShopVideoButton"),
             &engine::GameObject::Create("SkinsVideoButton"),
             &engine::GameObject::Create("ContinueVideoButton"),
             &engine::GameObject::Create("ContinueGemsButton")};
        engine::Engine::Instance().BeginBuild();
        auto& ads = engine::GameObject::Create("AdsController").AddComponent<AdsController>();
        ads.adButtonShop = b.shop;
        ads.adButtonSkins = b.skins;
        ads.continueAd = b.video;
        ads.continueGems = b.gems;
        engine::Engine::Instance().EndBuild();
        return ads;
    }

    testsupport::TempDir dir_;  // a directory of this test's own: tests run side by side
    platform::RecordingAdClient client_;
};

TEST_F(AdsControllerTest, TheStoredConsentDecidesTheTypePassedAtStart)
{
    struct Case
    {
        int stored;  // -1: no key
        platform::ConsentTypes type;
    };
    for (const Case c :
         {Case{1, platform::ConsentTypes::Simple}, Case{0, platform::ConsentTypes::None},
          Case{-1, platform::ConsentTypes::None}})
    {
        // Without the reset, the controller of the previous case would still be the instance and
        // the new one would count as a second copy, which never initializes the client.
        engine::Engine::Instance().Reset();
        // Assigned in place, so the shared pointer set in SetUp stays valid while the counts and
        // lists start again.
        client_ = {};
        // Removes what the case before stored; otherwise the -1 case would read 0 instead of a
        // missing key.
        engine::PlayerPrefs::DeleteKey(game::SharedData::AD_CONSENT_OBTAINED);
        if (c.stored >= 0)
            engine::PlayerPrefs::SetInt(game::SharedData::AD_CONSENT_OBTAINED, c.stored);
        Buttons b{};
        Make(b);
        EXPECT_EQ(client_.initializeCount, 1);
        EXPECT_EQ(client_.listenerObjectName, "AdsController");
        EXPECT_EQ(client_.configuration.Consent.Type, c.type) << c.stored;
        EXPECT_EQ(client_.configuration.Consent.NonIABConsent,
                  platform::NonIABConsentType::Unknown);
        EXPECT_TRUE(client_.configuration.ConsentRequired);
        EXPECT_EQ(client_.createdPlacements, std::vector<std::string>{kPlacement});
        EXPECT_EQ(client_.reloadingPlacements, std::vector<std::string>{kPlacement});
    }
}

TEST_F(AdsControllerTest, AvailabilityReportsSwitchTheButtons)
{
    Buttons b{};
    Make(b);
    EXPECT_FALSE(b.shop->activeSelf()) << "hidden before the first video loads";
    EXPECT_FALSE(b.skins->activeSelf());
    ASSERT_TRUE(client_.Deliver(Report::HaveAd, kPlacement));
    EXPECT_TRUE(b.shop->activeSelf());
    EXPECT_TRUE(b.video->activeSelf());
    EXPECT_FALSE(b.gems->activeSelf());
    client_.Deliver(Report::NoAd, kPlacement);
    // The two continue buttons exclude each other: a loaded video shows the video button, and no
    // ad shows the diamonds button in its place.
    EXPECT_FALSE(b.shop->activeSelf());
    EXPECT_FALSE(b.video->activeSelf());
    EXPECT_TRUE(b.gems->activeSelf());
    EXPECT_TRUE(
        engine::Log::Contains("Ad log: OnNoAd. Placement name: TailhopRewardedVideoPlacement"));
}

TEST_F(AdsControllerTest, AVideoTheClientRefusesRecordsNothing)
{
    Buttons b{};
    AdsController& ads = Make(b);
    client_.SetShowResult(false);
    // Asks for continueLife because the type already stands at gemsForAd: only a different request
    // shows that a refused video leaves the type alone.
    ads.ShowRewardedVideo(AdsController::RewardedVidType::continueLife);
    EXPECT_FALSE(ads.AdStarted);
    EXPECT_EQ(ads.rewardedVideoType, AdsController::RewardedVidType::gemsForAd);
    EXPECT_TRUE(engine::Log::Contains("Ad log: funkcja do rewarded video"));
    EXPECT_FALSE(engine::Log::Contains("EVENT_TRACK showing rewarded video SUCCESS 1"));
}

TEST_F(AdsControllerTest, ADiamondsVideoWatchedToTheEndPaysFifty)
{
    engine::PlayerPrefs::SetInt(game::SharedData::PLAYER_DIAMONDS, 10);
    Buttons b{};
    AdsController& ads = Make(b);
    ads.ShowRewardedVideo(AdsController::RewardedVidType::gemsForAd);
    ASSERT_TRUE(ads.AdStarted);
    // Watched to the end: 10 + 50 = 60. The report also clears AdStarted.
    client_.DeliverVideo(kPlacement, true);
    EXPECT_EQ(game::SharedData::Diamonds(), 60);
    EXPECT_FALSE(ads.AdStarted);
    ads.ShowRewardedVideo(AdsController::RewardedVidType::gemsForAd);
    client_.DeliverVideo(kPlacement, false);
    EXPECT_EQ(game::SharedData::Diamonds(), 60) << "closed early: nothing";
}

TEST_F(AdsControllerTest, ASecondCopyHandsOverItsButtonsAndDestroysItself)
{
    Buttons first{};
    AdsController& ads = Make(first);
    client_.Deliver(Report::HaveAd, kPlacement);
    Buttons second{};
    Make(second);
    // Gives the second copy a frame to go before the instances are counted.
    Frames(1);
    EXPECT_EQ(AdsController::Instance(), &ads);
    EXPECT_EQ(client_.initializeCount, 1);
    EXPECT_EQ(ads.continueAd, second.video);
    // The only HaveAd report came before these buttons existed, so the surviving controller must
    // remember it and apply it when it takes them over.
    EXPECT_TRUE(second.video->activeSelf()) << "the known availability applies to the new buttons";
    EXPECT_FALSE(second.gems->activeSelf());
    std::vector<AdsController*> all;
    engine::FindObjectsOfType<AdsController>(all, true);
    EXPECT_EQ(all.size(), 1u);
}

}  // namespace

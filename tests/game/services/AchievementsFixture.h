#pragma once
// The achievements component against the recording games service, on a
// fresh engine and saved data of the test's own.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SharedData.h"
#include "game/services/GamesServiceIds.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "game/services/ServiceClients.h"
#include "platform/games/RecordingGamesService.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace achievements_test
{

using game::PurrflyAchievementsScript;
using Kind = platform::RecordingGamesService::Kind;

class AchievementsFixture : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir_.Path()));
        engine::PlayerPrefs::SetInt(game::SharedData::SHOW_TUTORIAL, 0);
        game::ServiceClients::gamesService = &service_;
        game::SharedData::CharachtersUnlocked = 1;
        game::SharedData::totalPlayTime = 0.0f;
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        game::ServiceClients::gamesService = nullptr;
        engine::PlayerPrefs::Close();
        game::SharedData::CharachtersUnlocked = 1;
        game::SharedData::totalPlayTime = 0.0f;
    }

    PurrflyAchievementsScript& Make()
    {
        engine::Engine::Instance().BeginBuild();
        auto& a = engine::GameObject::Create("AchievementsScript")
                      .AddComponent<PurrflyAchievementsScript>();
        engine::Engine::Instance().EndBuild();
        return a;
    }
    // The answers of the sign-in, then of the list load the next frame asks for.
    void Answer()
    {
        service_.DeliverAll();
        Frames(2);
        service_.DeliverAll();
    }
    // Created, signed in and the list loaded: reports go to the service.
    PurrflyAchievementsScript& Online()
    {
        PurrflyAchievementsScript& a = Make();
        Answer();
        EXPECT_TRUE(a.achievementsListUpToDate);
        service_.ClearCalls();
        return a;
    }
    // What was sent, as "+N name" (steps) and "unlock name".
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> out;
        for (const auto& c : service_.calls)
        {
            const std::string name = game::GamesServiceIds::NameOf(c.id);
            if (c.kind == Kind::Increment)
                out.push_back("+" + std::to_string(static_cast<int>(c.amount)) + " " + name);
            else if (c.kind == Kind::ReportProgress)
                out.push_back("unlock " + name);
        }
        return out;
    }
    // The queue, as "name steps" / "name 100!" (non-incremental).
    static std::vector<std::string> Queue(const PurrflyAchievementsScript& a)
    {
        std::vector<std::string> out;
        for (const auto& e : a.achievementsToGrant)
            out.push_back(game::GamesServiceIds::NameOf(e.id) + " " +
                          game::AchievementsScript::FloatText(e.progress) +
                          (e.incremental ? "" : "!"));
        return out;
    }

    testsupport::TempDir dir_;
    platform::RecordingGamesService service_;
};

}  // namespace achievements_test

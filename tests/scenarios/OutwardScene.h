#pragma once
// The real game scene, headless, for the settings screen, the rate prompt,
// the like and share buttons and the play-time events: a player past the
// tutorial, with what earlier sessions saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/scene/Harness.h"
#include "game/services/ServiceClients.h"
#include "platform/host/RecordingHost.h"
#include "scenarios/ScreensRealScene.h"

namespace outward
{

// Every line of the data directory's analytics.jsonl named `name`; every
// line when it is empty.
inline std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& dir,
                                                  const std::string& name = "")
{
    std::vector<nlohmann::json> found;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        if (auto j = nlohmann::json::parse(line, nullptr, false);
            !j.is_discarded() && (name.empty() || j["name"] == name))
            found.push_back(j);
    return found;
}

class OutwardScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = screens_real::FreshDir("outward");
        ASSERT_FALSE(dir.empty());
        screens_real::SavePastTutorial(dir);
    }
    void TearDown() override
    {
        harness.reset();
        std::error_code ec;
        if (std::getenv("TAILHOP_KEEP_OUTWARD"))
            return;
        std::filesystem::remove_all(dir, ec);
    }
    // Saved data as an earlier session would have left it.
    void Save(const std::function<void()>& write)
    {
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir.string()));
        write();
        engine::PlayerPrefs::Close();
    }
    void Open(const std::string& audioOut = "")
    {
        harness.reset();
        game::HarnessOptions options;
        options.dataDir = dir.string();
        options.seed = 7;
        options.audioOut = audioOut;
        options.ads = ads;
        options.language = language;
        harness = std::make_unique<game::Harness>(options);
        ASSERT_TRUE(harness->ok());
        ASSERT_TRUE(harness->RunUntil(
            [] { return game::GameManager::State() == game::GameState::Menu; }, 10.0f));
        ASSERT_TRUE(MenuShown());
    }
    bool MenuShown() { return PanelShown("Main_menu_panel"); }
    bool PanelShown(const std::string& name)
    {
        const bool shown = harness->RunUntil(
            [this, name] { return harness->Dump()["activePanel"] == name; }, 5.0f);
        harness->RunSeconds(1.0f);  // the slide in, after which the buttons answer
        return shown;
    }
    void Tap(const std::string& name)
    {
        std::string error;
        ASSERT_TRUE(harness->Tap(name, &error)) << error;
        harness->Step(20);
    }
    static platform::RecordingHost& Host()
    {
        return *dynamic_cast<platform::RecordingHost*>(game::ServiceClients::host);
    }
    std::vector<nlohmann::json> Events(const std::string& name = "") const
    {
        return AnalyticsLines(dir, name);
    }
    std::filesystem::path dir;
    platform::AdFillMode ads = platform::AdFillMode::Fill;  // what the local video ads report
    std::string language = "en";
    std::unique_ptr<game::Harness> harness;
};

}  // namespace outward

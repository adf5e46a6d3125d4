#pragma once
// Saved data for the screens' tests on the real game scene, written before
// the game starts, as a player's earlier sessions would have left it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Slingshot.h"

namespace screens_real
{

// An empty data directory of its own for each test.
// Unique per call: the same test run twice at once (two checkouts, two
// ctest runs) must not share a save.
inline std::filesystem::path FreshDir(const std::string& name)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("tailhop-screens-real-" + name + "-XXXXXX"))
            .string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

// A player who finished the tutorial and answered the consent question.
inline void SavePastTutorial(const std::filesystem::path& dir,
                             int diamonds = game::SharedData::DefaultDiamonds)
{
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.string()));
    engine::PlayerPrefs::SetInt(game::SharedData::SHOW_TUTORIAL, 0);
    engine::PlayerPrefs::SetInt(game::Slingshot::TutNextKey,
                                0);  // else the slingshot starts the tutorial again
    engine::PlayerPrefs::SetInt(game::SharedData::ASKED_FOR_AD_CONSENT, 1);
    engine::PlayerPrefs::SetInt(game::SharedData::AD_CONSENT_OBTAINED, 1);
    engine::PlayerPrefs::SetInt(game::SharedData::PLAYER_DIAMONDS, diamonds);
    engine::PlayerPrefs::Close();
}

}  // namespace screens_real

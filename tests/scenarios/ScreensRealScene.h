#pragma once
// Saved data for the screens' tests on the real game scene, written before
// the game starts, as a player's earlier sessions would have left it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBank.h"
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

// A button's click sound is playing through the mixer's click group.
inline bool ClickPlaying()
{
    game::SoundBank* bank = game::MainMixerController::SoundBank();
    if (!bank)
        return false;
    for (engine::AudioSource* s : game::MainMixerController::CatSounds.Source)
        if (s && s->clip() == bank->ButtonClick && s->isPlaying() && s->outputAudioMixerGroup() &&
            s->outputAudioMixerGroup()->ChainVolume() > 0.0f)
            return true;
    return false;
}

// The shipped localisation table of `language`, as the build copied it.
inline nlohmann::json Table(const std::string& language)
{
    const auto path = std::filesystem::path(TAILHOP_BINARY).parent_path() / "assets" / "i18n" /
                      (language + ".json");
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    nlohmann::json table;
    if (in)
        in >> table;
    return table;
}

}  // namespace screens_real

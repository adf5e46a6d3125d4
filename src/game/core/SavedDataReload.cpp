/*
 * Polls the read generation of PlayerPrefs on every Update and answers a change in two stages: the
 * player's counters are refreshed at once, while the scene reload stays owed until a GameManager
 * exists and its state is Menu.
 */
#include "game/core/SavedDataReload.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/core/Scenes.h"

namespace game
{

void SavedDataReload::Awake()
{
    // A scene built after the file was read already shows it.
    seenGeneration_ = engine::PlayerPrefs::ReadGeneration();
}

void SavedDataReload::Update()
{
    if (engine::PlayerPrefs::ReadGeneration() != seenGeneration_)
    {
        seenGeneration_ = engine::PlayerPrefs::ReadGeneration();
        reloadOwed_ = true;
        if (Player* player = GameManager::Player())
            player->ReadSaved();
        engine::Log::Info("Saved data read late: the screens show it from the menu on");
    }
    if (reloadOwed_ && GameManager::Instance() && GameManager::State() == GameState::Menu)
    {
        // Cleared before the load, so another Update ahead of the new scene does not ask for it
        // twice.
        reloadOwed_ = false;
        engine::SceneManager::LoadScene(Scenes::GameSceneName);
    }
}

}  // namespace game

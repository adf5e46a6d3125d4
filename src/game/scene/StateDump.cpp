/*
 * Builds the state dump in one JSON object: DumpCore puts in the manager, time and player values,
 * then DumpSections adds the subsystems' parts to the same object.
 */
#include "game/scene/StateDump.h"

#include "engine/i18n/Localization.h"

#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/scene/StateDumpSections.h"

namespace game
{
namespace
{
void DumpCore(nlohmann::json& j)
{
    GameManager* manager = GameManager::Instance();
    // Without a manager the state is "none", so the key is present either way.
    j["state"] = manager ? std::string(GameStateName(GameManager::State())) : "none";
    j["language"] = engine::Localization::Language();
    j["timeScale"] = engine::Time::timeScale();
    j["frame"] = engine::Time::frameCount();
    j["isInTutorial"] = GameManager::is_in_tutorial;
    j["usedContinue"] = manager ? manager->usedContinue : false;
    j["savedDiamonds"] = SharedData::Diamonds();
    j["bestScore"] = SharedData::BestScore();
    // Without a player these four keys are left out, so a reader must allow for their absence.
    if (Player* player = GameManager::Player())
    {
        j["score"] = player->CurrentScore();
        j["jumpNumber"] = player->JumpNumber();
        j["diamonds"] = player->Diamonds();
        j["playedGames"] = player->PlayedGames();
    }
}
}  // namespace

nlohmann::json DumpState()
{
    nlohmann::json j = nlohmann::json::object();
    DumpCore(j);
    // Runs second, so a screen key with the same name as a core key would replace it.
    DumpSections(j);
    return j;
}

}  // namespace game

/*
 * Keeps a run's score and jump count in memory, and mirrors the diamond balance and the number of
 * games played between its fields and SharedData. A diamond change updates the field, then the
 * save, then the on-screen counter if the scene has one. Sums saturate, so an overflow stays at
 * int's limit instead of wrapping.
 */
#include "game/core/Player.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogLine.h"
#include "engine/core/Saturating.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/GemCount.h"
#include "game/ui/PointsController.h"

namespace game
{

void Player::Awake()
{
    jumpNumber = 0;
    currentScore = 0;
    ReadSaved();
}

// Leaves currentScore and jumpNumber alone, so SavedDataReload can call it in the middle of a run.
void Player::ReadSaved()
{
    bestScore = SharedData::BestScore();
    diamonds = SharedData::Diamonds();
    playedGames = SharedData::PlayedGames();
}

void Player::AddToCurrentScore(int scoreGain)
{
    // A call counts as one jump even when the gain is 0; in the tutorial that number is also the
    // step.
    jumpNumber = engine::SaturatingAdd(jumpNumber, 1);
    if (TutorialController::tutorialMode)
        TutorialController::tutorialStep = jumpNumber;
    currentScore = engine::SaturatingAdd(currentScore, scoreGain);
    if (auto* points = GameManager::PointsController())
        points->SetScore(currentScore);
}

void Player::IncrementDiamondsAmount(int increaseBy)
{
    engine::Log::Error(engine::LogLine() << "PF::Pur::Increase diamonds by " << increaseBy);
    diamonds = engine::SaturatingAdd(SharedData::Diamonds(), increaseBy);
    SharedData::SetDiamonds(diamonds);
    if (auto* counter = GameManager::GemCount())
        counter->UpdateGemCounter();
}

void Player::DecreaseDiamondsAmount(int decreaseBy)
{
    diamonds = engine::SaturatingSub(diamonds, decreaseBy);
    SharedData::SetDiamonds(diamonds);
    if (auto* counter = GameManager::GemCount())
        counter->SetScore(false);
}

void Player::IncrementPlayedGames()
{
    playedGames = engine::SaturatingAdd(playedGames, 1);
    SharedData::SetPlayedGames(playedGames);
}

void Player::ResetCurrentScore()
{
    jumpNumber = 0;
    currentScore = 0;
}

}  // namespace game

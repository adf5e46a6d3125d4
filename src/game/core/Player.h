#pragma once
// The player's progress as the game scene sees it: the current run's score
// and jump number, the diamond balance and the played-games count. Loaded
// from the saved data when the scene is built, written back on each change.
#include "engine/core/Component.h"

namespace game
{

class Player : public engine::Component
{
public:
    int PlayedGames() const { return playedGames; }
    void SetPlayedGames(int value) { playedGames = value; }
    int JumpNumber() const { return jumpNumber; }
    void SetJumpNumber(int value) { jumpNumber = value; }
    int CurrentScore() const { return currentScore; }
    void SetCurrentScore(int value) { currentScore = value; }
    int Diamonds() const { return diamonds; }
    void SetDiamonds(int value) { diamonds = value; }
    // The saved best when the scene was built; the end-of-run check reads the saved key.
    int BestScore() const { return bestScore; }
    void SetBestScore(int value) { bestScore = value; }

    void Awake() override;
    // The balance, played games and best score as saved now (Awake, and when
    // the save is read late, so defaults are never written over it).
    void ReadSaved();

    void AddToCurrentScore(int scoreGain);
    // Builds on the saved balance, so a change made elsewhere is not lost.
    void IncrementDiamondsAmount(int increaseBy);
    void DecreaseDiamondsAmount(int decreaseBy);
    void IncrementPlayedGames();
    void ResetCurrentScore();

private:
    int playedGames = 0;
    int jumpNumber = 0;
    int currentScore = 0;
    int diamonds = 0;
    int bestScore = 0;
};

}  // namespace game

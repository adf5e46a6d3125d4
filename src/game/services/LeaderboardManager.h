#pragma once
// The high-score leaderboard: every run's final score is reported, and the
// service's own screen opens from the menu. A score the service could not
// take (nobody signed in, as in the tutorial's run, or a refusal) is owed:
// each successful sign-in sends the best of the saved best and what is
// owed, unless the service has already taken a score as high. A
// leaderboard keeps each player's highest score, so the local one is not
// sent the same best at every sign-in.
namespace game
{

class LeaderboardManager
{
public:
    static constexpr const char* OwedKey = "leaderboardScoreOwed";
    static constexpr const char* TakenKey = "leaderboardBestTaken";

    static void ReportLeaderboardScore(int scoreToReport);
    // After a successful sign-in.
    static void SubmitBestScore();
    static void ShowLeaderboardsUI();

private:
    static void Send(int score);
    static void Owe(int score);
};

}  // namespace game

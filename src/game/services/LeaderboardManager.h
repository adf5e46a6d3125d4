#pragma once
// The high-score leaderboard: every run's final score is reported (never
// queued: the answer is not checked), and the service's own screen opens
// from the menu.
namespace game
{

class LeaderboardManager
{
public:
    static void ReportLeaderboardScore(int scoreToReport);
    static void ShowLeaderboardsUI();
};

}  // namespace game

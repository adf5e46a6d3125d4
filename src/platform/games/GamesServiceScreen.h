#pragma once
// The local games service's own screens, over everything the game shows:
// the achievements (every entry with its localised title, the text shown
// while it is locked, and a progress bar or a done mark, nine to a page)
// and the leaderboard (every score with its date, eight to a page, the
// player's own best and rank). Both show what the service holds again each
// time one of its answers is delivered. The back button ("GamesScreenBackButton") or the device
// back key closes them. Each screen reads the service when it opens and
// reports its own destruction, so the service never holds a dead screen.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine
{
class GameObject;
class Text;
}  // namespace engine

namespace platform
{

class LocalGamesService;

class GamesServiceScreen : public engine::Component
{
public:
    static constexpr int kSortingOrder = 900;  // below the ad client's video
    static constexpr int kRowsPerPage = 9;
    static constexpr int kScoresPerPage = 8;

    // One more button under the leaderboard ("LeaderboardWatchButton"), the
    // game's: its text's term, whether it shows when the screen is built,
    // and what a press does. An empty term takes it away.
    static void SetLeaderboardAction(std::string term, std::function<bool()> available,
                                     std::function<void()> act);

    static GamesServiceScreen& CreateAchievements(LocalGamesService& service);
    static GamesServiceScreen& CreateLeaderboard(LocalGamesService& service);

    bool leaderboard() const { return leaderboard_; }
    int page() const { return page_; }
    int pageCount() const;
    void ShowPage(int page);
    // Reads the service again (the sign-in or a report has been answered);
    // the page shown stays.
    void Refresh();
    void Close();
    void Detach() { service_ = nullptr; }

    void Update() override;
    void OnDestroy() override;

private:
    static GamesServiceScreen& Create(LocalGamesService& service, bool leaderboard);
    void Build();
    void BuildAchievementRows();
    void BuildLeaderboard();
    void AddPageButtons();
    void AddLeaderboardAction();
    static bool HasLeaderboardAction();
    std::string StatusText() const;
    void AddButtonFeel(engine::GameObject& button) const;

    LocalGamesService* service_ = nullptr;
    bool leaderboard_ = false;
    int page_ = 0;
    bool closing_ = false;
    engine::GameObject* card_ = nullptr;
    engine::GameObject* rows_ = nullptr;
    engine::Text* pageLabel_ = nullptr;
    engine::Text* statusLabel_ = nullptr;
};

}  // namespace platform

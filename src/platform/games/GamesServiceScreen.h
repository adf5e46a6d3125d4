#pragma once
// The local games service's own screens, over everything the game shows:
// the achievements (every entry with its localised title, the text shown
// while it is locked, and a progress bar or a done mark, nine to a page)
// and the leaderboard (the best scores with their dates, the player's own
// best and rank). The back button ("GamesScreenBackButton") or the device
// back key closes them. Each screen reads the service when it opens and
// reports its own destruction, so the service never holds a dead screen.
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

    static GamesServiceScreen& CreateAchievements(LocalGamesService& service);
    static GamesServiceScreen& CreateLeaderboard(LocalGamesService& service);

    bool leaderboard() const { return leaderboard_; }
    int page() const { return page_; }
    int pageCount() const;
    void ShowPage(int page);
    void Close();
    void Detach() { service_ = nullptr; }

    void Update() override;
    void OnDestroy() override;

private:
    static GamesServiceScreen& Create(LocalGamesService& service, bool leaderboard);
    void Build();
    void BuildAchievementRows();
    void BuildLeaderboard();
    void AddStatus(engine::GameObject& card);
    void AddButtonFeel(engine::GameObject& button) const;

    LocalGamesService* service_ = nullptr;
    bool leaderboard_ = false;
    int page_ = 0;
    bool closing_ = false;
    engine::GameObject* card_ = nullptr;
    engine::GameObject* rows_ = nullptr;
    engine::Text* pageLabel_ = nullptr;
};

}  // namespace platform

#pragma once
// The games service that keeps the game whole without a network: it keeps
// achievements and scores in its own file (GamesServiceStore), answers every
// request on a later frame through its callback, as a remote service does,
// and draws its own achievements and leaderboard screens. The mode decides
// whether sign-in and loading the achievements succeed; what a signed-in
// user reports is accepted and committed the moment it is sent, and only the
// answer is late. The user is the system user. While its file cannot be
// opened, it refuses every report rather than keep it only until the game
// ends, and each sign-in tries the file again.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/games/GamesServiceCatalog.h"
#include "platform/games/GamesServiceMode.h"
#include "platform/games/GamesServiceStore.h"
#include "platform/games/IGamesServiceClient.h"

namespace engine
{
class GameObject;
}

namespace platform
{

class GamesServiceScreen;

class LocalGamesService : public IGamesServiceClient, public engine::EngineSystem
{
public:
    static constexpr float kSignInSeconds = 0.3f;
    static constexpr float kLoadSeconds = 0.2f;

    // Registers itself with the engine's frame; removes itself when destroyed.
    LocalGamesService(GamesServiceCatalog catalog, GamesServiceMode mode, std::uint64_t seed);
    ~LocalGamesService() override;

    // Opens the service's file in `dataDir` (empty: memory only).
    bool Open(const std::string& dataDir);

    void Activate(bool debugLogging) override;
    void Authenticate(Answer answer) override;
    GamesServiceUser LocalUser() const override;
    void LoadAchievements(AchievementsAnswer answer) override;
    void IncrementAchievement(const std::string& id, int steps, Answer answer) override;
    void ReportProgress(const std::string& id, double percent, Answer answer) override;
    void ReportScore(const std::string& leaderboardId, std::int64_t score, Answer answer) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    void LoadAchievementDescriptions(DescriptionsAnswer answer) override;

    GamesServiceMode mode() const { return mode_; }
    void SetMode(GamesServiceMode mode) { mode_ = mode; }
    // Another player on the same device: the next sign-in is theirs.
    void SetUserName(const std::string& name);
    void SignOut() { authenticated_ = false; }
    bool activated() const { return activated_; }
    const GamesServiceCatalog& catalog() const { return catalog_; }
    const GamesServiceStore& store() const { return store_; }

    // What the service holds for the current user.
    std::vector<AchievementEntry> Entries() const;
    int UnlockedCount() const;
    GamesServiceStore::Progress Progress(const std::string& id) const;
    std::int64_t BestScore() const;
    std::vector<GamesServiceStore::Score> Scores() const;
    // The user's place among all scores (1 = top), 0 without a score.
    int Rank() const;
    // Answers waiting for a later frame.
    std::size_t pendingAnswers() const { return pending_.size(); }

    // The screen now shown, or null; the screen reports its own closing.
    GamesServiceScreen* screen() const { return screen_; }
    void OnScreenClosed(GamesServiceScreen* screen);
    // Given each button of the service's screens as it is made: the game
    // adds its own click there, so these buttons sound like all the others.
    using ButtonFeel = std::function<void(engine::GameObject&)>;
    void SetButtonFeel(ButtonFeel feel) { buttonFeel_ = std::move(feel); }
    const ButtonFeel& buttonFeel() const { return buttonFeel_; }

    void PostFrame() override;

    static std::string SystemUserName();
    // "YYYY-MM-DD HH:MM" in UTC: how the service dates what it keeps.
    static std::string Timestamp();

private:
    struct Pending
    {
        double dueAt = 0.0;
        int askedOnFrame = 0;
        std::function<void()> deliver;
    };

    void Later(float seconds, std::function<void()> deliver);
    bool Reachable();
    bool CanKeep();
    AchievementEntry EntryFor(const AchievementDefinition& definition) const;
    void OpenScreen(bool leaderboard);

    GamesServiceCatalog catalog_;
    GamesServiceMode mode_;
    std::mt19937_64 random_;
    GamesServiceStore store_;
    std::string dataDir_;
    std::string userName_;
    ButtonFeel buttonFeel_;
    bool authenticated_ = false;
    bool activated_ = false;
    double now_ = 0.0;
    std::vector<Pending> pending_;
    std::vector<Pending> delivering_;
    GamesServiceScreen* screen_ = nullptr;
};

}  // namespace platform

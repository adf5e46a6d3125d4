/*
 * Answers the game's requests on the device itself: progress and scores are kept in store_, and
 * answers wait in a queue that PostFrame empties. Sign-in and the loads are decided only when
 * their answer is delivered, while increments, progress and score reports are checked and written
 * during the call and only their answer waits. Loads and reports fail until a sign-in has
 * succeeded. After a frame's answers have gone out, the open screen is refreshed once.
 */
#include "platform/games/LocalGamesService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "platform/clock/DeviceClock.h"
#include "platform/games/GamesServiceScreen.h"

#if !defined(__EMSCRIPTEN__)
#include <pwd.h>
#include <unistd.h>
#endif

namespace platform
{

LocalGamesService::LocalGamesService(GamesServiceCatalog catalog, GamesServiceMode mode,
                                     std::uint64_t seed)
    : catalog_(std::move(catalog)), mode_(mode), random_(seed), userName_(SystemUserName())
{
    engine::Engine::Instance().AddSystem(this);
}

LocalGamesService::~LocalGamesService()
{
    engine::Engine::Instance().RemoveSystem(this);
    // A screen still open outlives the service, so its pointer back here is cleared before it
    // dangles.
    if (screen_)
        screen_->Detach();
}

// True only when the file itself is in use. An empty folder gives a working store in memory and
// still returns false.
bool LocalGamesService::Open(const std::string& dataDir)
{
    dataDir_ = dataDir;
    return store_.Open(dataDir) && store_.IsPersistent();
}

// A file that could not be opened (held by another program) keeps nothing
// past this session: reports are refused, so the game keeps them, and each
// sign-in tries the file again.
bool LocalGamesService::CanKeep()
{
    // An empty folder asks for memory on purpose, so reports are accepted there.
    return dataDir_.empty() || store_.IsPersistent();
}

std::string LocalGamesService::SystemUserName()
{
#if !defined(__EMSCRIPTEN__)
    // Empty names are passed over here and below, so the result always has at least one character.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name)
        return entry->pw_name;
#endif
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    return "player";
}

// UTC to the minute, zero-padded. It must never be empty, because a non-empty completedAt is what
// marks an achievement as completed.
std::string LocalGamesService::Timestamp()
{
    const CivilTime now = DeviceClock::UtcDateTimeNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute);
    return text;
}

void LocalGamesService::SetUserName(const std::string& name)
{
    // Rows in the store are keyed by user name, so the previous user's progress stays under the
    // old name. The new one has to sign in.
    userName_ = name;
    authenticated_ = false;
}

void LocalGamesService::Activate(bool debugLogging)
{
    activated_ = true;
    engine::Log::Info(std::string("Games service: activated, mode ") + GamesServiceModeName(mode_) +
                      (debugLogging ? ", debug logging" : "") + ", file " +
                      (store_.IsPersistent() ? GamesServiceStore::kFileName : "in memory"));
}

// Sign-in and loads are where a real service meets the network.
bool LocalGamesService::Reachable()
{
    switch (mode_)
    {
        case GamesServiceMode::Online:
            return true;
        case GamesServiceMode::Offline:
            return false;
        case GamesServiceMode::Flaky:
            // Even draws succeed, odd ones fail. The other modes draw nothing.
            return (random_() & 1u) == 0;
    }
    return true;
}

void LocalGamesService::Authenticate(Answer answer)
{
    // Opening again drops whatever the store held in memory. Nothing accepted is lost, since
    // reports are refused in that state.
    if (!CanKeep() && store_.Open(dataDir_) && store_.IsPersistent())
        engine::Log::Info("Games service: its file can be used again");
    Later(kSignInSeconds,
          [this, answer = std::move(answer)]
          {
              // Set before the callback runs, so the answer can already send reports. A failed
              // repeat sign-in also signs out a user who was signed in.
              authenticated_ = Reachable();
              engine::Log::Info(std::string("Games service: sign-in of ") + userName_ +
                                (authenticated_ ? " succeeded" : " failed"));
              if (answer)
                  answer(authenticated_);
          });
}

GamesServiceUser LocalGamesService::LocalUser() const
{
    return {authenticated_, userName_};
}

AchievementEntry LocalGamesService::EntryFor(const AchievementDefinition& definition) const
{
    const GamesServiceStore::Progress p = store_.Get(userName_, definition.id);
    AchievementEntry entry{definition.id, 0.0, !p.completedAt.empty()};
    // Keeps the division valid for a total of 0. With 3 of 4 steps the entry reads 75 percent,
    // while a completed one reads 100 whatever its steps.
    const int total = std::max(1, definition.totalSteps);
    entry.percentCompleted = entry.completed ? 100.0 : 100.0 * p.steps / total;
    return entry;
}

std::vector<AchievementEntry> LocalGamesService::Entries() const
{
    std::vector<AchievementEntry> entries;
    entries.reserve(catalog_.achievements.size());
    for (const AchievementDefinition& definition : catalog_.achievements)
        entries.push_back(EntryFor(definition));
    return entries;
}

int LocalGamesService::UnlockedCount() const
{
    int count = 0;
    // Hidden achievements are left out here, though Entries lists them.
    for (const AchievementDefinition& definition : catalog_.achievements)
        count += !definition.hidden && !Progress(definition.id).completedAt.empty() ? 1 : 0;
    return count;
}

GamesServiceStore::Progress LocalGamesService::Progress(const std::string& id) const
{
    return store_.Get(userName_, id);
}

void LocalGamesService::LoadAchievements(AchievementsAnswer answer)
{
    Later(kLoadSeconds,
          [this, answer = std::move(answer)]
          {
              // Checked on delivery, so a load asked for while signed out can succeed if the
              // sign-in is answered first.
              const bool ok = authenticated_ && Reachable();
              if (!ok)
                  engine::Log::Info("Games service: loading the achievements failed");
              if (answer)
                  answer(ok, ok ? Entries() : std::vector<AchievementEntry>{});
          });
}

void LocalGamesService::IncrementAchievement(const std::string& id, int steps, Answer answer)
{
    const AchievementDefinition* definition = catalog_.Find(id);
    bool ok = authenticated_ && CanKeep() && definition && definition->incremental() && steps >= 0;
    GamesServiceStore::Progress p;
    // Taken only once it is kept: a refused report is the game's to send again.
    ok = ok && store_.TryGet(userName_, id, p);
    // A report of zero steps, or one for a completed achievement, is answered with success and
    // writes nothing.
    if (ok && p.completedAt.empty() && steps > 0)
    {
        // Added in the wider type so a huge report cannot overflow, then capped: 8 steps held plus
        // 5 with a total of 10 gives 10, which completes it.
        p.steps = static_cast<int>(
            std::min<long long>(definition->totalSteps, static_cast<long long>(p.steps) + steps));
        if (p.steps >= definition->totalSteps)
            p.completedAt = Timestamp();
        ok = store_.Set(userName_, id, p);
    }
    Later(0.0f,
          [answer = std::move(answer), ok]
          {
              if (answer)
                  answer(ok);
          });
}

void LocalGamesService::ReportProgress(const std::string& id, double percent, Answer answer)
{
    const AchievementDefinition* definition = catalog_.Find(id);
    // A NaN would pass through the clamp and make the conversion to int undefined.
    bool ok = authenticated_ && CanKeep() && definition && std::isfinite(percent);
    GamesServiceStore::Progress p;
    ok = ok && store_.TryGet(userName_, id, p);
    if (ok)
    {
        const double clamped = std::clamp(percent, 0.0, 100.0);
        // Part steps do not count: 35 percent of 10 steps is 3. The small addition lets a product
        // that rounding left at 6.9999999999 count as 7.
        const int steps =
            static_cast<int>(std::floor(clamped * definition->totalSteps / 100.0 + 1e-9));
        // Progress never goes down: an equal or lower percentage succeeds without a write.
        if (p.completedAt.empty() && steps > p.steps)
        {
            p.steps = steps;
            if (p.steps >= definition->totalSteps)
                p.completedAt = Timestamp();
            ok = store_.Set(userName_, id, p);
        }
    }
    Later(0.0f,
          [answer = std::move(answer), ok]
          {
              if (answer)
                  answer(ok);
          });
}

void LocalGamesService::ReportScore(const std::string& leaderboardId, std::int64_t score,
                                    Answer answer)
{
    // AddScore stands last, so a row is written only once the other checks pass. Each accepted
    // report adds a row, even for a repeated score.
    const bool ok = authenticated_ && CanKeep() && leaderboardId == catalog_.leaderboardId &&
                    store_.AddScore(leaderboardId, {userName_, score, Timestamp()});
    Later(0.0f,
          [answer = std::move(answer), ok]
          {
              if (answer)
                  answer(ok);
          });
}

std::int64_t LocalGamesService::BestScore() const
{
    // No scores, or only negative ones, read as 0.
    std::int64_t best = 0;
    for (const GamesServiceStore::Score& s : store_.ScoresOf(catalog_.leaderboardId, userName_))
        best = std::max(best, s.score);
    return best;
}

std::vector<GamesServiceStore::Score> LocalGamesService::Scores() const
{
    return store_.ScoresOf(catalog_.leaderboardId, userName_);
}

int LocalGamesService::Rank() const
{
    // Sorted best first, so the user's first row gives the rank. Rows are counted, not players:
    // two better scores by one other player make this rank 3. Without a score it is 0.
    const std::vector<GamesServiceStore::Score> all = store_.Scores(catalog_.leaderboardId);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].user == userName_)
            return static_cast<int>(i) + 1;
    return 0;
}

void LocalGamesService::LoadAchievementDescriptions(DescriptionsAnswer answer)
{
    Later(kLoadSeconds,
          [this, answer = std::move(answer)]
          {
              std::vector<AchievementDescription> descriptions;
              // This answer carries no success flag, so a failed load arrives as an empty list.
              if (authenticated_ && Reachable())
                  for (const AchievementDefinition& d : catalog_.achievements)
                      descriptions.push_back(
                          {d.id, engine::Localization::Get("Achievements/" + d.name + "/Title"),
                           engine::Localization::Get("Achievements/" + d.name + "/Locked")});
              if (answer)
                  answer(descriptions);
          });
}

void LocalGamesService::ShowAchievementsUI()
{
    OpenScreen(false);
}

void LocalGamesService::ShowLeaderboardUI()
{
    OpenScreen(true);
}

void LocalGamesService::OpenScreen(bool leaderboard)
{
    if (screen_)
        screen_->Close();
    screen_ = leaderboard ? &GamesServiceScreen::CreateLeaderboard(*this)
                          : &GamesServiceScreen::CreateAchievements(*this);
}

void LocalGamesService::OnScreenClosed(GamesServiceScreen* screen)
{
    // A replaced screen may report its end after screen_ points to its successor, which must not
    // be cleared then.
    if (screen_ == screen)
        screen_ = nullptr;
}

void LocalGamesService::Later(float seconds, std::function<void()> deliver)
{
    // The frame is stored so that even a delay of 0 waits for a later frame.
    pending_.push_back({now_ + seconds, engine::Time::frameCount(), std::move(deliver)});
}

void LocalGamesService::PostFrame()
{
    // Unscaled time keeps answers coming while the game's time scale is 0.
    now_ += engine::Time::unscaledDeltaTime();
    if (pending_.empty())
        return;
    // Answers may ask again: take the due ones out before calling any.
    const int frame = engine::Time::frameCount();
    delivering_.clear();
    for (std::size_t i = 0; i < pending_.size();)
    {
        if (pending_[i].dueAt <= now_ + 1e-9 && pending_[i].askedOnFrame < frame)
        {
            delivering_.push_back(std::move(pending_[i]));
            // The next entry slides into this place, so the index stays. Answers due together keep
            // the order they were asked in.
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
            ++i;
    }
    // A callback that asks again adds to pending_, leaving this list untouched during the loop.
    for (Pending& p : delivering_) p.deliver();
    // A sign-in or a report answered: the screen shows what is held now.
    if (!delivering_.empty() && screen_)
        screen_->Refresh();
    // Frees what the callbacks captured now, not at the next delivery.
    delivering_.clear();
}

}  // namespace platform

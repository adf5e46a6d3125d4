/*
 * Each request appends a Call to `calls` at once and, where it takes an answer, a closure to
 * `pending_`; DeliverAll later runs those closures in the order of the requests. The closures read
 * the public result fields when they run, not when the request is made, so a test may change
 * `signInSucceeds` or `achievements` between the two. Empty answers are allowed and skipped. The
 * two Show calls leave nothing pending.
 */
#include "platform/games/RecordingGamesService.h"

#include <utility>

namespace platform
{

void RecordingGamesService::Activate(bool)
{
    // Counted apart from `calls`, so activation does not appear in a recorded sequence.
    ++activateCount;
}

void RecordingGamesService::Authenticate(Answer answer)
{
    calls.push_back({Kind::Authenticate, "", 0.0});
    pending_.push_back(
        [this, answer = std::move(answer)]
        {
            // A failed sign-in answers false but leaves a user who was already authenticated
            // signed in.
            user.authenticated = user.authenticated || signInSucceeds;
            if (answer)
                answer(signInSucceeds);
        });
}

void RecordingGamesService::LoadAchievements(AchievementsAnswer answer)
{
    calls.push_back({Kind::LoadAchievements, "", 0.0});
    pending_.push_back(
        [this, answer = std::move(answer)]
        {
            // A failed load hands over an empty list, whatever `achievements` holds.
            if (answer)
                answer(loadSucceeds, loadSucceeds ? achievements : std::vector<AchievementEntry>{});
        });
}

void RecordingGamesService::IncrementAchievement(const std::string& id, int steps, Answer answer)
{
    calls.push_back({Kind::Increment, id, static_cast<double>(steps)});
    pending_.push_back(
        [this, answer = std::move(answer)]
        {
            if (answer)
                answer(reportSucceeds);
        });
}

void RecordingGamesService::ReportProgress(const std::string& id, double percent, Answer answer)
{
    calls.push_back({Kind::ReportProgress, id, percent});
    pending_.push_back(
        [this, answer = std::move(answer)]
        {
            if (answer)
                answer(reportSucceeds);
        });
}

void RecordingGamesService::ReportScore(const std::string& leaderboardId, std::int64_t score,
                                        Answer answer)
{
    // The amount is a double, so scores up to 2^53 are recorded exactly and larger ones may be
    // rounded.
    calls.push_back({Kind::ReportScore, leaderboardId, static_cast<double>(score)});
    pending_.push_back(
        [this, answer = std::move(answer)]
        {
            if (answer)
                answer(reportSucceeds);
        });
}

void RecordingGamesService::ShowAchievementsUI()
{
    calls.push_back({Kind::ShowAchievements, "", 0.0});
}

void RecordingGamesService::ShowLeaderboardUI()
{
    calls.push_back({Kind::ShowLeaderboard, "", 0.0});
}

void RecordingGamesService::LoadAchievementDescriptions(DescriptionsAnswer answer)
{
    calls.push_back({Kind::LoadDescriptions, "", 0.0});
    pending_.push_back(
        [this, answer = std::move(answer)]
        {
            if (answer)
                answer(descriptions);
        });
}

void RecordingGamesService::DeliverAll()
{
    std::vector<std::function<void()>> now;
    // An answer may make a new request, which appends to `pending_`; the swap keeps that from
    // growing the vector being walked and leaves the new answer for the next DeliverAll.
    now.swap(pending_);
    for (auto& deliver : now) deliver();
}

std::vector<RecordingGamesService::Call> RecordingGamesService::Of(Kind kind) const
{
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

}  // namespace platform

/*
 * Reports achievements to the games service and keeps what it cannot deliver in a queue stored in
 * PlayerPrefs. UnlockAchievement sends at once when the user is signed in and the achievements
 * list is loaded, and queues otherwise. LogIn leads through GetAchievementsList and a coroutine to
 * OnListLoaded, which marks the unlocked ids and submits the queue. Answers to reports arrive by
 * callback, check that the object still lives, and end in ReportAnswered. Amounts sent from the
 * queue but not yet answered stand in inFlight_, so a new submission sends just the rest.
 */
#include "game/services/AchievementsScript.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogLine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/GamesServiceIds.h"
#include "game/services/ServiceClients.h"

namespace game
{
namespace
{
using engine::Log;
using engine::PlayerPrefs;

// The progress of an entry that is not incremental is a percentage and stops here; an incremental
// entry counts steps and has no such cap.
constexpr float kFullPercent = 100.0f;

// A queue key written into `buffer`: a report saved in play makes no copy on the heap.
using KeyBuffer = char[64];
// The view points into `buffer` and is good only until the buffer is written again or goes out of
// scope.
std::string_view QueueKeyIn(KeyBuffer& buffer, int n, const char* postfix)
{
    const int length =
        std::snprintf(buffer, sizeof buffer, "%s%d%s",
                      AchievementsScript::ACHIEVEMENTS_TO_GRANT_PREFIX_KEY, n, postfix);
    // snprintf returns the length it wanted, which may exceed the buffer, or a negative number on
    // error. The clamp keeps the view between 0 and 63 characters, which is what the buffer can
    // hold beside its terminator.
    return {buffer, static_cast<std::size_t>(std::clamp(length, 0, int(sizeof buffer) - 1))};
}
}  // namespace

platform::IGamesServiceClient* AchievementsScript::Client()
{
    // May be null, so callers test it before use. ReportNonIncremental and SendQueued do not, and
    // rely on their callers having done so.
    return ServiceClients::gamesService;
}

std::string AchievementsScript::FloatText(float value)
{
    char text[32];
    // %g drops trailing zeros: 50 prints as "50" and 12.5 as "12.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string AchievementsScript::QueueKey(int n, const char* postfix)
{
    KeyBuffer buffer;
    // Copied into a string because the buffer ends with this function.
    return std::string(QueueKeyIn(buffer, n, postfix));
}

bool AchievementsScript::IsMarkedUnlocked(std::string_view achievementId)
{
    // The achievement's id is itself the preference key: 1 means unlocked, and 0 or no key means
    // not.
    return PlayerPrefs::HasKey(achievementId) && PlayerPrefs::GetFloat(achievementId, 0.0f) >= 1.0f;
}

void AchievementsScript::Awake()
{
    OnCreated();
}

void AchievementsScript::OnCreated()
{
    if (platform::IGamesServiceClient* client = Client())
        client->Activate(true);
    // A second copy leaves before it loads or rewrites anything, so the saved queue has one owner:
    // the instance that came first.
    if (_instance && _instance != this)
    {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    _instance = this;
    LoadPrefsValues();
    // Entries are saved one by one as they change, by their place in memory:
    // a damaged entry skipped while loading must not shift the rest.
    RewriteQueue();
    ResetUnlockedAchievements();
}

void AchievementsScript::OnDestroy()
{
    // A copy that destroys itself must not clear the pointer to the live instance.
    if (_instance == this)
        _instance = nullptr;
    // Callbacks hold weak pointers to this token. Once it is gone they return before touching
    // `this`, however late the service answers.
    alive_.reset();
}

void AchievementsScript::OnApplicationFocus(bool hasFocus)
{
    // Losing focus is a point to save because the game may not come back from it. Copies on their
    // way out are held off by the instance test.
    if (!hasFocus && isLiveInstance())
        SavePrefsValues();
}

void AchievementsScript::OnApplicationQuit()
{
    if (isLiveInstance())
        SavePrefsValues();
}

void AchievementsScript::ShowAchievementsList()
{
    // The sign-in answers through a callback, and the list is asked for without waiting for that
    // answer.
    LogIn();
    // The game is portrait only: no orientation to set around the screen.
    if (platform::IGamesServiceClient* client = Client())
        client->ShowAchievementsUI();
}

void AchievementsScript::LogIn()
{
    Log::Info("LogIn called in AchievementManager");
    platform::IGamesServiceClient* client = Client();
    if (!client)
    {
        Log::Info("AchievementsScript Could not authenticate user.");
        return;
    }
    // The callback captures `this` as a plain pointer, so it needs this token to find out whether
    // the object is still there when the answer comes.
    std::weak_ptr<bool> alive = Alive();
    client->Authenticate(
        [this, alive](bool success)
        {
            if (alive.expired())
                return;
            if (!success)
            {
                Log::Info("AchievementsScript Could not authenticate user.");
                return;
            }
            Log::Info(
                "AchievementsScript Inside callback in AchievementsManager says, login was "
                "successful.");
            // The client is fetched again instead of captured, since it may have changed or gone
            // between the request and the answer.
            if (platform::IGamesServiceClient* c = Client())
                currentUserId = c->LocalUser().userName;
            // This only starts the load. OnLoggedIn therefore must not count on the list being up
            // to date when it runs.
            GetAchievementsList();
            OnLoggedIn();
        });
}

void AchievementsScript::GetAchievementsList()
{
    Log::Info("AchievementsScript: GetAchievementsList called.");
    // The flag spans the whole load, from here to OnListLoaded, so two sign-ins in a row cause one
    // request.
    if (achievementsDuringUpdate)
    {
        Log::Info(
            "AchievementsScript: GetAchievementsList aborted because another instance of this is "
            "already running.");
        return;
    }
    achievementsDuringUpdate = true;
    StartCoroutine(LoadListNextFrame());
}

engine::Routine AchievementsScript::LoadListNextFrame()
{
    // Yielding first moves the request out of the call that started it, which is usually the
    // sign-in callback.
    co_await engine::WaitForSecondsRealtime(0.0f);
    Log::Info("AchievementsScript: loading the achievements list.");
    platform::IGamesServiceClient* client = Client();
    if (!client)
    {
        // Without this the flag would stay set and each later GetAchievementsList would be turned
        // away.
        achievementsDuringUpdate = false;
        co_return;
    }
    std::weak_ptr<bool> alive = Alive();
    client->LoadAchievements(
        [this, alive](bool success, const std::vector<platform::AchievementEntry>& entries)
        {
            if (!alive.expired())
                OnListLoaded(success, entries);
        });
}

void AchievementsScript::OnListLoaded(bool success,
                                      const std::vector<platform::AchievementEntry>& entries)
{
    // Cleared on failure as well, so the list can be asked for again.
    achievementsDuringUpdate = false;
    // A load that failed says nothing about the player's achievements:
    // keep queueing rather than send the queue to a service that is not there.
    if (!success)
    {
        Log::Info("AchievementsScript: Could not load the achievements list.");
        return;
    }
    Log::Info("AchievementsScript: Updating achievements list.");
    // The old list's marks are zeroed first. An id missing from the new list then ends as not
    // unlocked instead of keeping its old mark.
    ResetUnlockedAchievements();
    for (const platform::AchievementEntry& entry : entries)
    {
        const float percent = static_cast<float>(entry.percentCompleted);
        Log::Info("AchievementsScript: Loaded an achievement from server. Name: " +
                  GamesServiceIds::NameOf(entry.id) + ", id: " + entry.id +
                  ", progress: " + FloatText(percent));
        achievementsList.push_back({entry.id, percent, false});
        // Every entry is marked, so another user's marks never linger.
        PlayerPrefs::SetFloat(entry.id, entry.completed ? 1.0f : 0.0f);
    }
    if (platform::IGamesServiceClient* client = Client())
        currentUserId = client->LocalUser().userName;
    // Has to be set before the submission, which returns at once while the list is not up to date.
    // The user name is stored earlier for the same reason: UserChanged compares against it when
    // answers come in.
    achievementsListUpToDate = true;
    SubmitStoredAchievements();
}

void AchievementsScript::ResetUnlockedAchievements()
{
    // The marks are zeroed before the list is cleared because the list is the record of which ids
    // to reset.
    for (const AchievementData& a : achievementsList) PlayerPrefs::SetFloat(a.id, 0.0f);
    achievementsList.clear();
}

bool AchievementsScript::UserChanged(std::string& newName) const
{
    platform::IGamesServiceClient* client = Client();
    const platform::GamesServiceUser user =
        client ? client->LocalUser() : platform::GamesServiceUser{};
    // `newName` is filled whatever the result. Being signed out counts as a change even when the
    // name is the same.
    newName = user.userName;
    return !user.authenticated || user.userName != currentUserId;
}

// The id as a view: the ids are constants, and a string made of one per
// perfect landing would allocate.
void AchievementsScript::UnlockAchievement(std::string_view achievementId, bool incremental,
                                           float amount, int incrementalProgress,
                                           std::string_view achievementName)
{
    if (achievementName.empty())
        achievementName = GamesServiceIds::NameView(achievementId);
    // An incremental amount of 250 becomes 100. For other achievements `amount` is ignored and the
    // full percentage is used.
    const float percent = incremental ? std::min(amount, kFullPercent) : kFullPercent;
    Log::Info(engine::LogLine()
              << "Unlock achievement called in AchievementManager for achievement name: "
              << achievementName << ", which has an id: " << achievementId
              << ", and amount: " << engine::LogLine::Short{percent});

    std::string newName;
    // Must come before the unlocked test below: the marks belong to the previous user, and
    // resetting them keeps that user's unlocked achievements from blocking the new one's reports.
    // From then on reports are queued until a list is loaded again.
    if (achievementsListUpToDate && UserChanged(newName))
    {
        Log::Info("User has changed from " + currentUserId + " to " + newName +
                  ". Setting achievements list as invalid.");
        currentUserId = newName;
        ResetUnlockedAchievements();
        achievementsListUpToDate = false;
    }
    if (IsMarkedUnlocked(achievementId))
        return;
    Log::Info(engine::LogLine() << "Achievement passed first checks. Name: " << achievementName
                                << ", which has an id: " << achievementId
                                << ", amount: " << engine::LogLine::Short{percent});

    platform::IGamesServiceClient* client = Client();
    // All three must hold to send directly. With a client that is signed in but a list not yet
    // loaded, the report still goes to the queue, and OnListLoaded sends it.
    if (client && client->LocalUser().authenticated && achievementsListUpToDate)
    {
        if (incremental)
        {
            std::weak_ptr<bool> alive = Alive();
            // Raised before the request, so an answer given inside the call finds itself counted.
            ++answersOwed_;
            // The callback keeps its own copy of the id, because the view passed in may no longer
            // be valid when the answer arrives. On refusal it queues `steps`; the percentage it
            // also passes is not used for an incremental entry.
            client->IncrementAchievement(std::string(achievementId), incrementalProgress,
                                         [this, alive, id = std::string(achievementId), percent,
                                          steps = incrementalProgress](bool taken)
                                         {
                                             if (alive.expired())
                                                 return;
                                             // Refused (the service could not keep it): queued, not
                                             // lost.
                                             if (!taken)
                                                 AddToGrantAchievement(
                                                     id, true, percent,
                                                     GamesServiceIds::NameView(id), steps);
                                             // Comes after the queueing, so that whoever is told
                                             // the reports are answered finds the refused one
                                             // already saved.
                                             ReportAnswered(taken);
                                         });
            Log::Info(engine::LogLine() << "Reporting incremental achievement progress. Name: "
                                        << achievementName << ", which has an id: " << achievementId
                                        << ", progress: " << incrementalProgress);
        }
        else
            ReportNonIncremental(std::string(achievementId), std::string(achievementName));
        return;
    }
    Log::Info(engine::LogLine() << "Adding achievement to a list for later. Name: "
                                << achievementName << ", which has an id: " << achievementId
                                << ", progress: " << engine::LogLine::Short{percent});
    // The steps are passed along because an incremental entry stores them in place of the
    // percentage.
    AddToGrantAchievement(achievementId, incremental, percent, achievementName,
                          incrementalProgress);
}

// Requires a client: UnlockAchievement calls this only after testing for one. The id is marked
// unlocked when the service says yes, not when the report is sent, so a refusal does not block a
// later attempt.
void AchievementsScript::ReportNonIncremental(const std::string& id, const std::string& name)
{
    Log::Info("Reporting non-incremental achievement progress. Name: " + name +
              ", which has an id: " + id);
    std::weak_ptr<bool> alive = Alive();
    ++answersOwed_;
    Client()->ReportProgress(id, kFullPercent,
                             [this, alive, id, name](bool success)
                             {
                                 if (alive.expired())
                                     return;
                                 if (success)
                                     // Committed as it is written; the journal is
                                     // folded at focus loss, not inside a frame.
                                     PlayerPrefs::SetFloat(id, 1.0f);
                                 else
                                     // Not lost: it goes out with the next submission.
                                     AddToGrantAchievement(id, false, kFullPercent, name, 1);
                                 ReportAnswered(success);
                             });
}

void AchievementsScript::ReportAnswered(bool taken)
{
    // The test keeps the count from going below zero.
    if (answersOwed_ > 0)
        --answersOwed_;
    // The service takes reports again: what it refused before goes out now.
    // Only after a success, so a service that refuses everything is not
    // asked again every frame.
    std::string newName;
    // The queue may still hold what is on its way, so this asks for an unsent part rather than a
    // non-empty queue. The user is checked too, so one player's queue is not sent under another's
    // name.
    if (taken && achievementsListUpToDate && QueueHasUnsent() && !UserChanged(newName))
        SubmitStoredAchievements();
    // Tested after the resubmission, which raises the count again. If the last owed answer is a
    // success and one entry waits, the count goes 0, then 1, and the notice is held back until
    // that entry is answered.
    if (answersOwed_ == 0)
        OnReportsAnswered();
}

void AchievementsScript::AddToGrantAchievement(std::string_view achievementId, bool incremental,
                                               float amount, std::string_view achievementName,
                                               int steps)
{
    // An incremental entry counts service steps, all of them: a run of 37
    // points queued offline still adds 37 when it is sent.
    const float added = incremental ? static_cast<float>(std::max(steps, 0)) : amount;
    int n = 0;
    // An id has one entry at most. When it is not found, `n` ends at the old size, which is the
    // index of the entry pushed below, so both paths continue with the same `n`.
    while (n < static_cast<int>(achievementsToGrant.size()) &&
           achievementsToGrant[static_cast<std::size_t>(n)].id != achievementId)
        ++n;
    if (n < static_cast<int>(achievementsToGrant.size()))
    {
        AchievementData& entry = achievementsToGrant[static_cast<std::size_t>(n)];
        // Two incremental reports of 37 and 5 steps make 42. Two full reports of a plain
        // achievement would make 200 and are held at 100.
        entry.progress += added;
        if (!entry.incremental)
            entry.progress = std::min(entry.progress, kFullPercent);
    }
    else
        achievementsToGrant.push_back({std::string(achievementId),
                                       incremental ? added : std::min(added, kFullPercent),
                                       incremental});
    const AchievementData& entry = achievementsToGrant[static_cast<std::size_t>(n)];
    Log::Info(engine::LogLine() << "AchievementScript saved achievement to ToGrant list. Id: "
                                << entry.id
                                << " Incremental: " << (entry.incremental ? "True" : "False")
                                << " Amount: " << engine::LogLine::Short{entry.progress}
                                << " Name: " << achievementName);
    // Saved at once: a report must survive the game being killed.
    WriteQueueEntry(n);
}

// Each entry stays in the saved queue until the service answers that it has
// taken what was sent: a game killed during the submission sends it again.
void AchievementsScript::SubmitStoredAchievements()
{
    Log::Info("AchievementsScript: Submitting achievements, that could not be submitted before.");
    platform::IGamesServiceClient* client = Client();
    if (!client || !client->LocalUser().authenticated || !achievementsListUpToDate)
        return;
    // A copy is walked because TakeFromQueue, and an answer that comes inside a send, can erase
    // entries from the real queue and would invalidate the loop.
    const std::vector<AchievementData> queued = achievementsToGrant;
    for (const AchievementData& a : queued)
    {
        // With 42 steps queued and 37 of them awaiting an answer, 5 are sent now. Sending the full
        // 42 would count the 37 twice.
        const float unsent = a.progress - InFlight(a.id);
        if (unsent <= 0.0f)
            continue;  // all of it is on its way
        if (IsMarkedUnlocked(a.id))
            TakeFromQueue(a.id, unsent);  // nothing more to send
        else
            SendQueued(a.id, a.incremental, unsent);
    }
}

void AchievementsScript::SendQueued(const std::string& id, bool incremental, float amount)
{
    const std::string name = GamesServiceIds::NameOf(id);
    std::weak_ptr<bool> alive = Alive();
    // The amount is captured by value: the entry may grow before the answer, and only what was
    // sent may come off it.
    auto answer = [this, alive, id, amount](bool taken)
    {
        if (!alive.expired())
            OnQueuedAnswered(id, amount, taken);
    };
    // Recorded before the request is made, so an answer given inside the call finds its record,
    // and a submission started meanwhile subtracts it.
    inFlight_.push_back({id, amount, incremental});
    ++answersOwed_;
    if (incremental)
    {
        // For an incremental entry the amount is a number of steps, which the service takes as a
        // whole number.
        const int steps = static_cast<int>(amount);
        Log::Info(engine::LogLine() << "Reporting incremental achievement progress. Name: " << name
                                    << ", which has an id: " << id << ", progress: " << steps);
        Client()->IncrementAchievement(id, steps, std::move(answer));
    }
    else
    {
        Log::Info("Reporting non-incremental achievement progress. Name: " + name +
                  ", which has an id: " + id);
        // Reports full completion whatever the queued amount is; the amount only tells the answer
        // how much to take off the entry.
        Client()->ReportProgress(id, kFullPercent, std::move(answer));
    }
}

void AchievementsScript::OnQueuedAnswered(const std::string& id, float amount, bool taken)
{
    // Comparing floats exactly works because both values are copies of the one sent. Only one
    // record goes per answer, so two equal sends need two answers. It goes on a refusal too, which
    // makes the amount count as unsent again.
    for (auto it = inFlight_.begin(); it != inFlight_.end(); ++it)
        if (it->id == id && it->progress == amount)
        {
            inFlight_.erase(it);
            break;
        }
    if (taken)
    {
        // Looked up before TakeFromQueue, which may erase the entry.
        const auto entry = std::find_if(achievementsToGrant.begin(), achievementsToGrant.end(),
                                        [&](const AchievementData& a) { return a.id == id; });
        // Only a plain achievement is complete once the report is taken. Accepted steps do not
        // show that an incremental one is finished, so its mark waits for the next loaded list.
        // Marking comes before removal: if the game stops between the two, the next submission
        // finds the mark and drops the entry without sending it.
        if (entry != achievementsToGrant.end() && !entry->incremental)
            PlayerPrefs::SetFloat(id, 1.0f);
        TakeFromQueue(id, amount);
    }
    else
        Log::Info("AchievementsScript: the service refused " + GamesServiceIds::NameOf(id) +
                  "; it stays queued");
    // Last, so that the queue and inFlight_ are settled when ReportAnswered decides whether to
    // submit again.
    ReportAnswered(taken);
}

float AchievementsScript::InFlight(const std::string& id) const
{
    // Summed because one id can have several sends open, when steps were queued after an earlier
    // send.
    float sent = 0.0f;
    for (const AchievementData& a : inFlight_)
        if (a.id == id)
            sent += a.progress;
    return sent;
}

bool AchievementsScript::QueueHasUnsent() const
{
    for (const AchievementData& a : achievementsToGrant)
        if (a.progress - InFlight(a.id) > 0.0f)
            return true;
    return false;
}

// What was sent comes off the entry; what was queued since stays.
void AchievementsScript::TakeFromQueue(const std::string& id, float amount)
{
    const auto entry = std::find_if(achievementsToGrant.begin(), achievementsToGrant.end(),
                                    [&](const AchievementData& a) { return a.id == id; });
    // The entry may be gone already, for instance when an earlier answer took the last of it.
    if (entry == achievementsToGrant.end())
        return;
    // With 42 queued and 37 taken, 5 stay and only that entry is saved again. At 0 or below the
    // entry is removed.
    entry->progress -= amount;
    if (entry->progress > 0.0f)
    {
        WriteQueueEntry(static_cast<int>(entry - achievementsToGrant.begin()));
        return;
    }
    achievementsToGrant.erase(entry);
    // Erasing moves the later entries down one place, and the saved keys carry the place, so the
    // whole queue is written anew.
    RewriteQueue();
}

void AchievementsScript::DeleteQueueKeysFrom(int n)
{
    // Walks upward to the first number without an id key. Deleting the id first is the reverse of
    // the writing order: an entry cut off halfway then no longer counts as existing.
    for (; PlayerPrefs::HasKey(QueueKey(n, ACHIEVEMENTS_TO_GRANT_ID_POSTFIX_KEY)); ++n)
    {
        PlayerPrefs::DeleteKey(QueueKey(n, ACHIEVEMENTS_TO_GRANT_ID_POSTFIX_KEY));
        PlayerPrefs::DeleteKey(QueueKey(n, ACHIEVEMENTS_TO_GRANT_INCREMENTAL_POSTFIX_KEY));
        PlayerPrefs::DeleteKey(QueueKey(n, ACHIEVEMENTS_TO_GRANT_PROGRESS_POSTFIX_KEY));
    }
}

void AchievementsScript::WriteQueueEntry(int n)
{
    const AchievementData& a = achievementsToGrant[static_cast<std::size_t>(n)];
    // The progress first, the id last: the id is what makes an entry exist.
    KeyBuffer key;
    // The three calls share one buffer, so each key is built in the call that uses it and is
    // overwritten by the next.
    PlayerPrefs::SetFloat(QueueKeyIn(key, n, ACHIEVEMENTS_TO_GRANT_PROGRESS_POSTFIX_KEY),
                          a.progress);
    PlayerPrefs::SetInt(QueueKeyIn(key, n, ACHIEVEMENTS_TO_GRANT_INCREMENTAL_POSTFIX_KEY),
                        a.incremental ? 1 : 0);
    PlayerPrefs::SetString(QueueKeyIn(key, n, ACHIEVEMENTS_TO_GRANT_ID_POSTFIX_KEY), a.id);
}

void AchievementsScript::SavePrefsValues()
{
    Log::Info("AchievementsScript SaveTimeValues() called.");
    RewriteQueue();
    PlayerPrefs::Save();
}

void AchievementsScript::RewriteQueue()
{
    // Writes before it deletes, so no entry is missing from storage in between. When a queue of
    // three shrinks to two, places 0 and 1 are overwritten and then place 2 is deleted.
    for (int n = 0; n < static_cast<int>(achievementsToGrant.size()); ++n) WriteQueueEntry(n);
    DeleteQueueKeysFrom(static_cast<int>(achievementsToGrant.size()));
}

void AchievementsScript::LoadPrefsValues()
{
    Log::Info("AchievementsScript LoadTimeValues() called.");
    achievementsToGrant.clear();
    // The number of entries is not stored: the first place without an id key ends the queue, so
    // saved places must have no gaps.
    for (int n = 0;; ++n)
    {
        const std::string idKey = QueueKey(n, ACHIEVEMENTS_TO_GRANT_ID_POSTFIX_KEY);
        if (!PlayerPrefs::HasKey(idKey))
            break;
        const std::string incrementalKey =
            QueueKey(n, ACHIEVEMENTS_TO_GRANT_INCREMENTAL_POSTFIX_KEY);
        const std::string progressKey = QueueKey(n, ACHIEVEMENTS_TO_GRANT_PROGRESS_POSTFIX_KEY);
        // An entry lacking one of its other keys is passed over without ending the loop, so the
        // entries after it are still loaded.
        if (!PlayerPrefs::HasKey(incrementalKey) || !PlayerPrefs::HasKey(progressKey))
            continue;
        achievementsToGrant.push_back({PlayerPrefs::GetString(idKey),
                                       PlayerPrefs::GetFloat(progressKey, 0.0f),
                                       PlayerPrefs::GetInt(incrementalKey, 0) != 0});
    }
}

void AchievementsScript::DebugLogAchievements()
{
    platform::IGamesServiceClient* client = Client();
    if (!client)
        return;
    // The callback uses nothing of this object, so unlike the others it needs no check that the
    // object still lives.
    client->LoadAchievementDescriptions(
        [](const std::vector<platform::AchievementDescription>& descriptions)
        {
            if (descriptions.empty())
            {
                Log::Info("Failed to load achievement descriptions");
                return;
            }
            Log::Info("Got " + std::to_string(descriptions.size()) + " achievement descriptions");
            for (const platform::AchievementDescription& d : descriptions)
                Log::Info(d.id + " " + d.title + " " + d.unachievedDescription);
        });
}

}  // namespace game

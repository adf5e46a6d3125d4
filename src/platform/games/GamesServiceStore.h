#pragma once
// The local games service's own side: achievement steps per user and every
// score reported, in games_service.sqlite of the data directory (apart from
// the player's prefs, as a remote service's data would be). Each write is
// committed before the call returns, so what the service has accepted
// survives the game being killed. A damaged file, or one whose tables have
// another shape, is moved aside with a log line and the service starts
// empty; a file that cannot be opened (busy, no permission) is left alone
// and the service keeps its data in memory. A write the file refuses (held
// by another process) fails within a few milliseconds and says so, so the
// game keeps the report to send again. A clean close empties the journal.
//
// Schema:
//   CREATE TABLE achievements(user TEXT, id TEXT, steps INTEGER, completed_at TEXT,
//                             PRIMARY KEY(user, id));
//   CREATE TABLE scores(user TEXT, leaderboard TEXT, score INTEGER, reported_at TEXT);
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace platform
{

class GamesServiceStore
{
public:
    static constexpr const char* kFileName = "games_service.sqlite";
    static constexpr int kOpenAttempts = 3;
    // How long a call waits for a file another process holds (ms).
    static constexpr int kBusyWaitMs = 2;

    struct Progress
    {
        int steps = 0;
        std::string completedAt;  // empty while not completed
    };
    struct Score
    {
        std::string user;
        std::int64_t score = 0;
        std::string reportedAt;
    };

    GamesServiceStore() = default;
    ~GamesServiceStore();
    GamesServiceStore(const GamesServiceStore&) = delete;
    GamesServiceStore& operator=(const GamesServiceStore&) = delete;

    // `dataDir` empty: in memory only.
    bool Open(const std::string& dataDir);
    void Close();
    bool IsPersistent() const { return persistent_; }

    // Nothing kept reads as no progress.
    Progress Get(const std::string& user, const std::string& id) const;
    // False when the file could not be read (held by another process).
    bool TryGet(const std::string& user, const std::string& id, Progress& progress) const;
    // False when nothing was written (the file held, full, read-only).
    bool Set(const std::string& user, const std::string& id, const Progress& progress);
    bool AddScore(const std::string& leaderboard, const Score& score);
    // Every score of the leaderboard, best first (earlier first among equals).
    std::vector<Score> Scores(const std::string& leaderboard) const;
    // The user's scores in the order they were reported.
    std::vector<Score> ScoresOf(const std::string& leaderboard, const std::string& user) const;

private:
    // `damaged`: the file is not a database or is corrupt.
    bool OpenFile(const std::string& path, std::string& error, bool& damaged);
    std::vector<Score> Query(const char* sql, const std::string& leaderboard,
                             const std::string* user) const;

    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace platform

#include "platform/games/GamesServiceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "engine/prefs/SqliteMemory.h"

namespace platform
{
namespace
{
// Runs on every open, so IF NOT EXISTS leaves the tables of an earlier run as they are. The (user,
// id) key is what lets Set replace a row; scores has no such key, so equal scores stay as separate
// rows and their rowid keeps the order of reporting.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS achievements(user TEXT NOT NULL, id TEXT NOT NULL, "
    "steps INTEGER NOT NULL, completed_at TEXT NOT NULL DEFAULT '', PRIMARY KEY(user, id));"
    "CREATE TABLE IF NOT EXISTS scores(user TEXT NOT NULL, leaderboard TEXT NOT NULL, "
    "score INTEGER NOT NULL, reported_at TEXT NOT NULL);";

// SQLite returns a null pointer for a NULL column, and std::string must not be built from one, so
// NULL reads as an empty string.
std::string Column(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text) : std::string();
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the string need not outlive this call.
// Parameter indexes start at 1, while the column indexes given to Column start at 0.
void Bind(sqlite3_stmt* statement, int index, const std::string& text)
{
    sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// Each column the service reads and writes, with its place in the primary
// key (0: none). A file holding these tables in another shape is as unusable
// as a damaged one: every write would fail.
struct ColumnShape
{
    const char* table;
    const char* column;
    int primaryKey;
};
constexpr ColumnShape kShape[] = {
    {"achievements", "user", 1},  {"achievements", "id", 2},
    {"achievements", "steps", 0}, {"achievements", "completed_at", 0},
    {"scores", "user", 0},        {"scores", "leaderboard", 0},
    {"scores", "score", 0},       {"scores", "reported_at", 0},
};

// Empty when every table has its columns, else what is wrong.
std::string ShapeFault(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT pk FROM pragma_table_info(?1) WHERE name = ?2", -1,
                           &statement, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    std::string fault;
    for (const ColumnShape& c : kShape)
    {
        sqlite3_bind_text(statement, 1, c.table, -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, c.column, -1, SQLITE_STATIC);
        const bool found = sqlite3_step(statement) == SQLITE_ROW;
        const int pk = found ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_reset(statement);
        if (pk != c.primaryKey)
        {
            fault = std::string("table ") + c.table + (found ? " keys " : " has no column ") +
                    c.column + (found ? " differently" : "");
            break;
        }
    }
    sqlite3_finalize(statement);
    return fault;
}

// Whole seconds since the epoch, used as a suffix so that files put aside in different seconds get
// different names.
std::string Stamp()
{
    return std::to_string(static_cast<long long>(std::time(nullptr)));
}
}  // namespace

GamesServiceStore::~GamesServiceStore()
{
    Close();
}

void GamesServiceStore::Close()
{
    // Folded into the file and the journal emptied, even when another
    // connection (a tool, a backup) keeps SQLite from deleting it.
    if (db_ && persistent_)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
    persistent_ = false;
}

bool GamesServiceStore::Open(const std::string& dataDir)
{
    Close();
    std::string error;
    if (!dataDir.empty())
    {
        // SQLite refuses a path through a link: a data folder reached
        // through one is used where it leads.
        const std::string path = engine::PrivateFile::RealFolder(dataDir) + "/" + kFileName;
        bool damaged = false;
        // A busy or briefly unavailable file is tried again, never taken for damage.
        for (int attempt = 0; attempt < kOpenAttempts && !damaged; ++attempt)
        {
            if (OpenFile(path, error, damaged))
            {
                persistent_ = true;
                return true;
            }
            Close();
        }
        if (damaged)
        {
            // Kept for a look later, as the prefs do with a damaged file.
            const std::string aside = path + ".damaged-" + Stamp();
            if (std::rename(path.c_str(), aside.c_str()) == 0)
            {
                // Its journal goes with it, never to be replayed into the
                // fresh file; the copy stays the player's eyes only.
                std::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
                unlink((path + "-shm").c_str());
                engine::PrivateFile::Restrict(aside);
                engine::PrivateFile::Restrict(aside + "-wal");
                engine::Log::Error("Games service: " + path + " unusable (" + error +
                                   "), moved aside, starting empty");
                if (OpenFile(path, error, damaged))
                {
                    persistent_ = true;
                    return true;
                }
                Close();
            }
        }
        engine::Log::Error("Games service: cannot use " + path + " (" + error +
                           "), keeping its data in memory");
    }
    bool ignored = false;
    return OpenFile(":memory:", error, ignored);
}

bool GamesServiceStore::OpenFile(const std::string& path, std::string& error, bool& damaged)
{
    damaged = false;
    engine::SqliteMemory::Install();  // before the process's first connection
    // A link in place of the file is refused, never followed; the file and
    // its journals are the player's own (0600).
    if (path != ":memory:" && !engine::PrivateFile::PrepareDatabase(path, true, error))
        return false;
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK)
    {
        error = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    // Every call comes from the main thread: a file another process holds
    // fails the call within a frame's slack rather than freeze the game.
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    char* message = nullptr;
    // The check reads the file first: a file that is not a database fails here.
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &message) != SQLITE_OK ||
        sqlite3_exec(db_, kSchema, nullptr, nullptr, &message) != SQLITE_OK)
    {
        error = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        const int code = sqlite3_errcode(db_) & 0xff;
        damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        return false;
    }
    if (const std::string fault = ShapeFault(db_); !fault.empty())
    {
        error = "not this game's tables: " + fault;
        damaged = true;
        return false;
    }
    return true;
}

GamesServiceStore::Progress GamesServiceStore::Get(const std::string& user,
                                                   const std::string& id) const
{
    Progress progress;
    TryGet(user, id, progress);
    return progress;
}

bool GamesServiceStore::TryGet(const std::string& user, const std::string& id,
                               Progress& progress) const
{
    progress = {};
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_,
                                   "SELECT steps, completed_at FROM achievements "
                                   "WHERE user = ?1 AND id = ?2",
                                   -1, &statement, nullptr) != SQLITE_OK)
        return false;
    Bind(statement, 1, user);
    Bind(statement, 2, id);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW)
    {
        progress.steps = sqlite3_column_int(statement, 0);
        progress.completedAt = Column(statement, 1);
    }
    sqlite3_finalize(statement);
    return result == SQLITE_ROW || result == SQLITE_DONE;
}

bool GamesServiceStore::Set(const std::string& user, const std::string& id,
                            const Progress& progress)
{
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_,
                                   "INSERT OR REPLACE INTO achievements(user, id, steps, "
                                   "completed_at) VALUES(?1, ?2, ?3, ?4)",
                                   -1, &statement, nullptr) != SQLITE_OK)
        return false;
    Bind(statement, 1, user);
    Bind(statement, 2, id);
    sqlite3_bind_int(statement, 3, progress.steps);
    Bind(statement, 4, progress.completedAt);
    const bool saved = sqlite3_step(statement) == SQLITE_DONE;
    if (!saved)
        engine::Log::Warning(std::string("Games service: could not save ") + id + ": " +
                             sqlite3_errmsg(db_) + "; the report is refused");
    sqlite3_finalize(statement);
    return saved;
}

bool GamesServiceStore::AddScore(const std::string& leaderboard, const Score& score)
{
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_,
                                   "INSERT INTO scores(user, leaderboard, score, reported_at) "
                                   "VALUES(?1, ?2, ?3, ?4)",
                                   -1, &statement, nullptr) != SQLITE_OK)
        return false;
    Bind(statement, 1, score.user);
    Bind(statement, 2, leaderboard);
    sqlite3_bind_int64(statement, 3, score.score);
    Bind(statement, 4, score.reportedAt);
    const bool saved = sqlite3_step(statement) == SQLITE_DONE;
    if (!saved)
        engine::Log::Warning(std::string("Games service: could not save a score: ") +
                             sqlite3_errmsg(db_) + "; the report is refused");
    sqlite3_finalize(statement);
    return saved;
}

// The SQL must select user, score and reported_at in that order, with ?1 as the leaderboard. A
// non-null user fills ?2, so it must be passed exactly when the SQL has that parameter.
std::vector<GamesServiceStore::Score> GamesServiceStore::Query(const char* sql,
                                                               const std::string& leaderboard,
                                                               const std::string* user) const
{
    std::vector<Score> scores;
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
        return scores;
    Bind(statement, 1, leaderboard);
    if (user)
        Bind(statement, 2, *user);
    while (sqlite3_step(statement) == SQLITE_ROW)
        scores.push_back(
            {Column(statement, 0), sqlite3_column_int64(statement, 1), Column(statement, 2)});
    sqlite3_finalize(statement);
    return scores;
}

// Scores reported as 50, 70, 50 come back as 70, the first 50, then the second, because rowid
// settles ties.
std::vector<GamesServiceStore::Score> GamesServiceStore::Scores(
    const std::string& leaderboard) const
{
    return Query(
        "SELECT user, score, reported_at FROM scores WHERE leaderboard = ?1 "
        "ORDER BY score DESC, rowid ASC",
        leaderboard, nullptr);
}

std::vector<GamesServiceStore::Score> GamesServiceStore::ScoresOf(const std::string& leaderboard,
                                                                  const std::string& user) const
{
    return Query(
        "SELECT user, score, reported_at FROM scores WHERE leaderboard = ?1 AND user = ?2 "
        "ORDER BY rowid ASC",
        leaderboard, &user);
}

}  // namespace platform

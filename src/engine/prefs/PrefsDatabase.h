#pragma once
// The SQLite file behind PlayerPrefs. Every write is its own transaction,
// committed before the call returns, or failed at once (a short lock wait).
//
// Schema (one table):
//   CREATE TABLE prefs(
//       key   TEXT PRIMARY KEY,
//       type  TEXT NOT NULL CHECK (type IN ('int','float','string')),
//       value);
// `value` has no declared type, so SQLite keeps each value's own storage
// class: INTEGER for 'int', REAL for 'float', TEXT for 'string'.
//
// Journal: WAL with synchronous=NORMAL. A commit is in the WAL file (the
// kernel's page cache) before it returns, so it survives the process being
// killed at any moment; only power loss or a kernel crash can drop the last
// commits, and even then the file stays consistent.
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PrefsKeyHash.h"

namespace engine
{

using PrefsMap = std::unordered_map<std::string, PrefValue, PrefsKeyHash, std::equal_to<>>;

class PrefsDatabase
{
public:
    enum class OpenResult
    {
        Ok,
        Unreadable,  // not a database, damaged, or a foreign schema: move it aside
        Failed       // cannot open or lock it (permissions, busy): leave it alone
    };

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    enum class Access
    {
        ReadWrite,  // created when missing
        ReadOnly,   // only reads: for a file or folder we may not write
        // Reads a file that nothing may be changing: for a WAL file in a
        // folder where not even the journal's index can be made. Only when
        // no journal holds commits beside it.
        Immutable
    };

    // `busyTimeoutMs`: how long opening waits for another process's lock.
    OpenResult Open(const std::string& path, std::string& error, Access access = Access::ReadWrite,
                    int busyTimeoutMs = kBusyTimeoutMs);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    bool IsReadOnly() const { return readOnly_; }
    // How long a write waits for another process's lock before it fails.
    void SetBusyTimeout(int milliseconds);
    // Whether the last failed call failed on the file's bytes (not on a
    // lock, permission or the disk).
    bool LastFailureIsDamage() const;

    // Reads every row into `into`. Rows whose value does not match their
    // type are skipped (with a log line): they read as missing.
    bool LoadAll(PrefsMap& into, std::string& error);
    bool Write(std::string_view key, const PrefValue& value, std::string& error);
    bool Delete(std::string_view key, std::string& error);
    bool DeleteAll(std::string& error);
    // Folds the WAL into the main file; a no-op for durability.
    void Checkpoint();

    // Opening may wait a little for another process; a write in a frame
    // waits at most kWriteTimeoutMs (PlayerPrefs sets it) and retries later.
    static constexpr int kBusyTimeoutMs = 200;
    static constexpr int kWriteTimeoutMs = 2;
    static constexpr long long kSmallFileBytes = 16LL * 1024 * 1024;

private:
    bool Exec(const char* sql, std::string& error);
    bool Prepare(const char* sql, sqlite3_stmt** statement, std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);
    OpenResult CheckSchema(std::string& error);
    OpenResult Configure(std::string& error);
    OpenResult Verdict() const;
    static std::string ImmutableUri(const std::string& path);
    bool HasPrefsTable();
    static bool IsDamage(int code);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool readOnly_ = false;
    std::string path_;
};

}  // namespace engine

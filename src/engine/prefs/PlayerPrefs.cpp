#include "engine/prefs/PlayerPrefs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine
{
namespace
{
using KeySet = std::unordered_set<std::string, PrefsKeyHash, std::equal_to<>>;

// How long Close waits for another process's lock: the session is over, so
// no frame stalls.
constexpr int kCloseTimeoutMs = 1000;
// A change may wait this long (a lock, a retry) before the store counts as
// not saving.
constexpr float kSavingGraceSeconds = 2.5f;

struct PrefsState
{
    PrefsDatabase db;
    PrefsMap cache;
    std::string path;
    // Keys whose last write or delete did not reach the file.
    KeySet pending;
    bool pendingDeleteAll = false;
    // The file's values are in the cache (read read-write or read-only).
    bool fileRead = false;
    bool open = false;      // between Open and Close
    bool inMemory = false;  // OpenInMemory: no file behind the cache
    float retryIn = 0.0f;
    float waitingFor = 0.0f;  // seconds the oldest waiting change has waited
    bool reportedNotSaving = false;
    unsigned readGeneration = 0;
};

// Changes that Close could not write, by file: the next Open of the same
// file writes them. They last as long as the process.
struct Unsaved
{
    PrefsMap values;
    KeySet deleted;
    bool deleteAll = false;
};

PrefsState& State()
{
    static PrefsState state;
    return state;
}

std::map<std::string, Unsaved>& UnsavedByPath()
{
    static std::map<std::string, Unsaved> unsaved;
    return unsaved;
}

std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A name taken by anything, a dangling link included.
bool Exists(const std::string& path)
{
    struct stat info
    {
    };
    return lstat(path.c_str(), &info) == 0;
}

void MakePrivate(const std::string& path)
{
    PrivateFile::Restrict(path);
}

std::string Quoted(std::string_view key)
{
    return "\"" + std::string(key) + "\"";
}

// Returns true when the key was not waiting already.
bool MarkPending(std::string_view key)
{
    PrefsState& s = State();
    if (s.pending.empty() && !s.pendingDeleteAll)
        s.waitingFor = 0.0f;
    return s.pending.emplace(key).second;
}

void ClearPending(std::string_view key)
{
    auto& pending = State().pending;
    if (pending.empty())
        return;
    if (const auto it = pending.find(key); it != pending.end())
        pending.erase(it);
}

std::string MoveAside(const std::string& path)
{
    const std::string stamp = path + ".corrupt-" + UtcStamp();
    std::string aside = stamp;
    for (int n = 2; Exists(aside); ++n) aside = stamp + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0)
        return "";
    MakePrivate(aside);
    // The journal belongs to the damaged file: keep it with it, so it is
    // never replayed into the fresh one.
    if (Exists(path + "-wal"))
        std::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
    unlink((path + "-shm").c_str());
    return aside;
}

// Opens the file read-write, moving a damaged one aside. On Failed the
// database is closed and `error` says why.
PrefsDatabase::OpenResult OpenWritable(PrefsDatabase& db, const std::string& path,
                                       std::string& error, int busyTimeoutMs)
{
    const auto access = PrefsDatabase::Access::ReadWrite;
    PrefsDatabase::OpenResult result = db.Open(path, error, access, busyTimeoutMs);
    if (result == PrefsDatabase::OpenResult::Unreadable)
    {
        const std::string aside = MoveAside(path);
        if (aside.empty())
        {
            Log::Error("PlayerPrefs: " + path + " is not a readable database (" + error +
                       ") and cannot be moved aside");
            return PrefsDatabase::OpenResult::Unreadable;
        }
        Log::Error("PlayerPrefs: " + path + " is not a readable database (" + error +
                   "); moved it to " + aside + " and started fresh saved data");
        result = db.Open(path, error, access, busyTimeoutMs);
    }
    // The modes were set before SQLite opened the files (it gives new
    // journals the database file's mode): a descriptor opened and closed
    // on them now would drop SQLite's locks.
    if (result == PrefsDatabase::OpenResult::Ok)
        db.SetBusyTimeout(PrefsDatabase::kWriteTimeoutMs);
    return result;
}

// OpenWritable, then every row into `into`. Rows that turn out damaged only
// when read move the file aside like a damaged header does.
PrefsDatabase::OpenResult OpenAndLoad(PrefsDatabase& db, const std::string& path, PrefsMap& into,
                                      std::string& error,
                                      int busyTimeoutMs = PrefsDatabase::kBusyTimeoutMs)
{
    PrefsDatabase::OpenResult result = OpenWritable(db, path, error, busyTimeoutMs);
    if (result != PrefsDatabase::OpenResult::Ok || db.LoadAll(into, error))
        return result;
    const bool damage = db.LastFailureIsDamage();
    db.Close();
    into.clear();
    if (!damage)
        return PrefsDatabase::OpenResult::Failed;
    const std::string aside = MoveAside(path);
    if (aside.empty())
        return PrefsDatabase::OpenResult::Unreadable;
    Log::Error("PlayerPrefs: " + path + " cannot be read (" + error + "); moved it to " + aside +
               " and started fresh saved data");
    result = OpenWritable(db, path, error, busyTimeoutMs);
    if (result == PrefsDatabase::OpenResult::Ok && !db.LoadAll(into, error))
    {
        db.Close();
        return PrefsDatabase::OpenResult::Failed;
    }
    return result;
}

bool HoldsCommits(const std::string& journal)
{
    struct stat info
    {
    };
    return stat(journal.c_str(), &info) == 0 && info.st_size > 0;
}

// The file's values, read without writing; false when nothing can be read.
bool ReadOnly(const std::string& path, PrefsMap& into, std::string& error)
{
    PrefsDatabase reader;
    if (reader.Open(path, error, PrefsDatabase::Access::ReadOnly) ==
            PrefsDatabase::OpenResult::Ok &&
        reader.LoadAll(into, error))
        return true;
    into.clear();
    // A WAL file in a read-only folder cannot make its journal index. No
    // one can write there either, so with no journal beside it the file
    // alone is the whole save and cannot change while it is read.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (access(folder.empty() ? "." : folder.c_str(), W_OK) == 0 || HoldsCommits(path + "-wal") ||
        reader.Open(path, error, PrefsDatabase::Access::Immutable) != PrefsDatabase::OpenResult::Ok)
        return false;
    return reader.LoadAll(into, error);
}

// Values read from the file once it is reached after a start that could
// read nothing: what the file holds is the player's real progress and wins
// over what this session wrote on top of the defaults.
void MergeFileValues(PrefsMap& file)
{
    PrefsState& s = State();
    for (auto& [key, value] : file)
    {
        ClearPending(key);
        s.cache.insert_or_assign(key, std::move(value));
    }
}

void RestoreUnsaved()
{
    PrefsState& s = State();
    auto& byPath = UnsavedByPath();
    const auto it = byPath.find(s.path);
    if (it == byPath.end())
        return;
    Unsaved& unsaved = it->second;
    if (unsaved.deleteAll)
    {
        s.cache.clear();
        s.pendingDeleteAll = true;
    }
    for (const std::string& key : unsaved.deleted)
    {
        s.cache.erase(key);
        s.pending.insert(key);
    }
    for (auto& [key, value] : unsaved.values)
    {
        s.cache.insert_or_assign(key, std::move(value));
        s.pending.insert(key);
    }
    Log::Info("PlayerPrefs: " + std::to_string(unsaved.values.size() + unsaved.deleted.size()) +
              " changes of an earlier session wait to be written to " + s.path);
    byPath.erase(it);
}

void KeepUnsaved()
{
    PrefsState& s = State();
    if (s.pending.empty() && !s.pendingDeleteAll)
        return;
    Unsaved& unsaved = UnsavedByPath()[s.path];
    unsaved.deleteAll = unsaved.deleteAll || s.pendingDeleteAll;
    std::string keys;
    for (const std::string& key : s.pending)
    {
        keys += (keys.empty() ? "" : ", ") + Quoted(key);
        if (const auto value = s.cache.find(key); value != s.cache.end())
        {
            unsaved.values.insert_or_assign(key, value->second);
            unsaved.deleted.erase(key);
        }
        else
        {
            unsaved.deleted.insert(key);
            unsaved.values.erase(key);
        }
    }
    Log::Error("PlayerPrefs: could not write " + keys + " to " + s.path +
               "; kept in memory for the next time this file is opened");
}

void ReportNotSaving(const std::string& why)
{
    PrefsState& s = State();
    if (s.reportedNotSaving)
        return;
    s.reportedNotSaving = true;
    Log::Error("PlayerPrefs: cannot write " + s.path + " (" + why + "); " +
               (s.fileRead ? "read the saved data, " : "") +
               "saved data is kept in memory only until the file can be written");
}
}  // namespace

bool PlayerPrefs::Open(const std::string& dataDir)
{
    Close();
    PrefsState& s = State();
    // SQLite refuses a path through a link: a data folder reached through
    // one is used where it leads.
    s.path = PrivateFile::RealFolder(dataDir) + "/" + kFileName;
    s.open = true;
    s.reportedNotSaving = false;
    s.retryIn = kRetrySeconds;
    std::string error;
    const PrefsDatabase::OpenResult result = OpenAndLoad(s.db, s.path, s.cache, error);
    if (result == PrefsDatabase::OpenResult::Ok)
    {
        s.fileRead = true;
        RestoreUnsaved();
        Save();
        return true;
    }
    s.db.Close();
    s.cache.clear();
    // Read what can be read, so play goes on with the real progress.
    if (result != PrefsDatabase::OpenResult::Unreadable)
    {
        std::string readError;
        s.fileRead = ReadOnly(s.path, s.cache, readError);
        if (!s.fileRead)
            s.cache.clear();
    }
    RestoreUnsaved();
    ReportNotSaving(error);
    return false;
}

void PlayerPrefs::OpenInMemory(const std::vector<std::pair<std::string, PrefValue>>& rows)
{
    Close();
    PrefsState& s = State();
    s.open = true;
    s.inMemory = true;
    s.fileRead = true;
    for (const auto& [key, value] : rows) s.cache.insert_or_assign(key, value);
}

bool PlayerPrefs::IsInMemory()
{
    return State().inMemory;
}

std::vector<std::pair<std::string, PrefValue>> PlayerPrefs::Rows()
{
    const PrefsMap& cache = State().cache;
    std::vector<std::pair<std::string, PrefValue>> rows(cache.begin(), cache.end());
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return rows;
}

// Reaches the file again after it refused writes. Never waits for a lock.
bool PlayerPrefs::Reconnect()
{
    PrefsState& s = State();
    std::string error;
    PrefsMap file;
    // From the frame loop: a lock held elsewhere fails the attempt at once.
    if (OpenAndLoad(s.db, s.path, file, error, PrefsDatabase::kWriteTimeoutMs) !=
        PrefsDatabase::OpenResult::Ok)
        return false;
    // Read before: the session's changes (all in `pending`) go on top.
    // Otherwise the session ran on defaults: the file's values win, and
    // whatever showed the defaults must read them again.
    if (!s.fileRead)
    {
        MergeFileValues(file);
        ++s.readGeneration;
    }
    s.fileRead = true;
    Log::Info("PlayerPrefs: " + s.path + " can be written again; saving " +
              std::to_string(s.pending.size()) + " changes");
    s.reportedNotSaving = false;
    return true;
}

void PlayerPrefs::Close()
{
    PrefsState& s = State();
    if (!s.open)
        return;
    if (s.inMemory)
    {
        s.cache.clear();
        s.fileRead = false;
        s.inMemory = false;
        s.open = false;
        return;
    }
    if (!s.db.IsOpen() && (!s.pending.empty() || s.pendingDeleteAll))
        Reconnect();
    s.db.SetBusyTimeout(kCloseTimeoutMs);
    if (s.db.IsOpen())
        Save();
    KeepUnsaved();
    s.db.Close();
    s.cache.clear();
    s.pending.clear();
    s.pendingDeleteAll = false;
    s.fileRead = false;
    s.open = false;
}

unsigned PlayerPrefs::ReadGeneration()
{
    return State().readGeneration;
}

bool PlayerPrefs::IsPersistent()
{
    return State().db.IsOpen();
}

bool PlayerPrefs::IsSaving()
{
    const PrefsState& s = State();
    // In memory by design: nothing is owed to a file.
    if (s.inMemory)
        return true;
    const bool waiting = !s.pending.empty() || s.pendingDeleteAll;
    return s.db.IsOpen() && (!waiting || s.waitingFor < kSavingGraceSeconds);
}

void PlayerPrefs::Update(float realSeconds)
{
    PrefsState& s = State();
    if (!s.open || s.inMemory)
        return;
    const bool waiting = !s.pending.empty() || s.pendingDeleteAll;
    if (waiting)
        s.waitingFor += realSeconds;
    if (s.db.IsOpen() && !waiting)
        return;
    s.retryIn -= realSeconds;
    if (s.retryIn > 0.0f)
        return;
    s.retryIn = kRetrySeconds;
    if (!s.db.IsOpen() && !Reconnect())
        return;
    Save();
    if ((!s.pending.empty() || s.pendingDeleteAll) && s.waitingFor >= kSavingGraceSeconds)
        ReportNotSaving("writes keep failing");
}

namespace
{
// Equal and of the same type; floats bit for bit (0 and -0 read back apart).
template <typename T>
bool SameValue(const PrefValue& held, const T& value)
{
    const T* h = std::get_if<T>(&held);
    if constexpr (std::is_same_v<T, float>)
        return h && std::memcmp(h, &value, sizeof value) == 0;
    else
        return h && *h == value;
}
}  // namespace

template <typename T>
void PlayerPrefs::Set(std::string_view key, T value)
{
    PrefsState& s = State();
    PrefsMap& cache = s.cache;
    if (auto it = cache.find(key); it != cache.end())
    {
        // The file holds what the cache holds unless a write is owed: the same
        // value again (a setting saved every frame) costs no write.
        if (s.db.IsOpen() && s.fileRead && !s.pendingDeleteAll &&
            s.pending.find(key) == s.pending.end() && SameValue(it->second, value))
            return;
        it->second = std::move(value);
    }
    else
        cache.emplace(std::string(key), std::move(value));
    Persist(key);
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
    Set(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    if (!std::isfinite(value))
    {
        Log::Warning("PlayerPrefs: refusing to save a non-finite float for " + Quoted(key) +
                     "; it keeps its previous value");
        return;
    }
    Set(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    // Into the stored string's own storage: rewriting a text no longer than
    // before (a queue entry written again each landing) allocates nothing.
    PrefsMap& cache = State().cache;
    if (auto it = cache.find(key); it != cache.end())
        if (auto* stored = std::get_if<std::string>(&it->second))
        {
            stored->assign(value);
            Persist(key);
            return;
        }
    Set(key, std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue)
{
    const PrefsMap& cache = State().cache;
    const auto it = cache.find(key);
    const int* value = it == cache.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue)
{
    const PrefsMap& cache = State().cache;
    const auto it = cache.find(key);
    const float* value = it == cache.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    const PrefsMap& cache = State().cache;
    const auto it = cache.find(key);
    const std::string* value = it == cache.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    return State().cache.find(key) != State().cache.end();
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    PrefsMap& cache = State().cache;
    const auto it = cache.find(key);
    if (it == cache.end())
        return;
    cache.erase(it);
    Persist(key);
}

void PlayerPrefs::DeleteAll()
{
    PrefsState& s = State();
    s.cache.clear();
    s.pending.clear();
    if (s.inMemory)
        return;
    std::string error;
    if (s.db.IsOpen() && s.db.DeleteAll(error))
    {
        s.pendingDeleteAll = false;
        return;
    }
    if (!s.pendingDeleteAll)
        s.waitingFor = 0.0f;
    s.pendingDeleteAll = true;
    if (s.db.IsOpen())
        Log::Error("PlayerPrefs: could not delete all keys (" + error + "); retried on Save");
}

void PlayerPrefs::Save()
{
    PrefsState& s = State();
    if (!s.db.IsOpen())
        return;
    std::string error;
    if (s.pendingDeleteAll && s.db.DeleteAll(error))
    {
        // Keys set after the failed delete-all are in the cache only now.
        s.pendingDeleteAll = false;
        for (const auto& entry : s.cache) s.pending.insert(entry.first);
    }
    // Persist() edits `pending`, so walk a copy.
    const std::vector<std::string> keys(s.pending.begin(), s.pending.end());
    for (const std::string& key : keys) Persist(key);
    if (s.pending.empty() && !s.pendingDeleteAll)
        s.db.Checkpoint();
}

// Writes the cached state of `key` (its value, or its absence) to the file.
void PlayerPrefs::Persist(std::string_view key)
{
    PrefsState& s = State();
    if (s.inMemory)
        return;
    if (!s.db.IsOpen())
    {
        if (s.open)
            MarkPending(key);
        return;
    }
    std::string error;
    const auto it = s.cache.find(key);
    const bool ok =
        it == s.cache.end() ? s.db.Delete(key, error) : s.db.Write(key, it->second, error);
    if (ok)
    {
        ClearPending(key);
        return;
    }
    // One line when writes start failing (a lock, a full disk): the keys
    // that fail after it, for the same reason, wait with it in silence.
    const bool othersWaiting = !s.pending.empty() || s.pendingDeleteAll;
    if (MarkPending(key) && !othersWaiting)
        Log::Error("PlayerPrefs: could not save " + Quoted(key) + " (" + error +
                   "); the value is kept in memory and retried, with any that fail after it");
}

}  // namespace engine

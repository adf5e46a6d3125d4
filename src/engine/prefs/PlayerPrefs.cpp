#include "engine/prefs/PlayerPrefs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine
{
namespace
{
struct PrefsState
{
    PrefsDatabase db;
    PrefsMap cache;
    // Keys whose last write or delete did not reach the file.
    std::unordered_set<std::string, PrefsKeyHash, std::equal_to<>> pending;
    bool pendingDeleteAll = false;
};

PrefsState& State()
{
    static PrefsState state;
    return state;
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

bool Exists(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0;
}

std::string Quoted(std::string_view key)
{
    return "\"" + std::string(key) + "\"";
}
}  // namespace

bool PlayerPrefs::Open(const std::string& dataDir)
{
    Close();
    return UseFile(dataDir + "/" + kFileName);
}

bool PlayerPrefs::UseFile(const std::string& path)
{
    PrefsState& s = State();
    std::string error;
    PrefsDatabase::OpenResult result = s.db.Open(path, error);
    if (result == PrefsDatabase::OpenResult::Ok && !s.db.LoadAll(s.cache, error))
    {
        s.db.Close();
        s.cache.clear();
        result = PrefsDatabase::OpenResult::Unreadable;
    }
    if (result == PrefsDatabase::OpenResult::Unreadable)
    {
        const std::string aside = MoveAside(path);
        Log::Error("PlayerPrefs: " + path + " is not a readable database (" + error +
                   "); moved it to " + aside + " and started fresh saved data");
        result = s.db.Open(path, error);
    }
    if (result == PrefsDatabase::OpenResult::Ok)
        return true;
    Log::Error("PlayerPrefs: cannot open " + path + " (" + error +
               "); saved data is kept in memory only for this session");
    return false;
}

std::string PlayerPrefs::MoveAside(const std::string& path)
{
    const std::string stamp = path + ".corrupt-" + UtcStamp();
    std::string aside = stamp;
    for (int n = 2; Exists(aside); ++n) aside = stamp + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0)
        return "nowhere (rename failed)";
    // The journal belongs to the damaged file: keep it with it, so it is
    // never replayed into the fresh one.
    if (Exists(path + "-wal"))
        std::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
    unlink((path + "-shm").c_str());
    return aside;
}

void PlayerPrefs::Close()
{
    PrefsState& s = State();
    if (s.db.IsOpen())
        Save();
    s.db.Close();
    s.cache.clear();
    s.pending.clear();
    s.pendingDeleteAll = false;
}

bool PlayerPrefs::IsPersistent()
{
    return State().db.IsOpen();
}

template <typename T>
void PlayerPrefs::Set(std::string_view key, T value)
{
    PrefsMap& cache = State().cache;
    if (auto it = cache.find(key); it != cache.end())
        it->second = std::move(value);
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
    std::string error;
    if (!s.db.IsOpen() || s.db.DeleteAll(error))
    {
        s.pendingDeleteAll = false;
        return;
    }
    s.pendingDeleteAll = true;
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
    s.db.Checkpoint();
}

// Writes the cached state of `key` (its value, or its absence) to the file.
void PlayerPrefs::Persist(std::string_view key)
{
    PrefsState& s = State();
    if (!s.db.IsOpen())
        return;
    std::string error;
    const auto it = s.cache.find(key);
    const bool ok =
        it == s.cache.end() ? s.db.Delete(key, error) : s.db.Write(key, it->second, error);
    if (ok)
    {
        ClearPending(key);
        return;
    }
    MarkPending(key);
    Log::Error("PlayerPrefs: could not save " + Quoted(key) + " (" + error +
               "); the value is kept in memory and retried on Save");
}

void PlayerPrefs::MarkPending(std::string_view key)
{
    State().pending.emplace(key);
}

void PlayerPrefs::ClearPending(std::string_view key)
{
    auto& pending = State().pending;
    if (pending.empty())
        return;
    if (const auto it = pending.find(key); it != pending.end())
        pending.erase(it);
}

}  // namespace engine

#pragma once
// The player's saved data: ints, floats and strings by key, in one SQLite
// file (prefs.sqlite) in the data directory. Reads come from a cache filled
// at Open; every write goes to the cache and is committed to the file before
// the call returns, or, when the file is locked or cannot be written, kept
// in memory and written later. The game never stops over its save:
// - a damaged file is moved aside and a fresh one started;
// - a file that can only be read (a read-only file or folder, another
//   process's lock) is read, play goes on with the real progress, and the
//   changes are written once the file can be written again;
// - a write never waits more than a few milliseconds for a lock: what fails
//   is retried from Update, once a frame, and at Close with a longer wait;
// - changes that still could not be written at Close are kept for the next
//   Open of the same file while the process lives.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace engine
{

class PlayerPrefs
{
public:
    static constexpr const char* kFileName = "prefs.sqlite";
    // Seconds between two attempts to reach a file that refused writes.
    static constexpr float kRetrySeconds = 1.0f;

    // Loads `dataDir`/prefs.sqlite (creating it when missing). Returns false
    // when the file cannot be written; the values then live in memory (with
    // whatever could be read) and Update keeps trying the file.
    static bool Open(const std::string& dataDir);
    // Saved data that lives in memory only, starting from `rows`: no file is
    // read or written until Close (a replay plays on a copy of a save).
    static void OpenInMemory(const std::vector<std::pair<std::string, PrefValue>>& rows);
    static bool IsInMemory();
    // Every key and its value, sorted by key.
    static std::vector<std::pair<std::string, PrefValue>> Rows();
    // Writes what is waiting (waiting longer for locks than a frame may),
    // then closes the file and empties the cache.
    static void Close();
    // True while a writable file backs the values.
    static bool IsPersistent();
    // Changes when the file's values replace what the session read before:
    // a start that could read nothing (another process's lock) ran on the
    // defaults, and once the file is reached its values win. Whatever shows
    // or keeps saved values must read them again then, and never write what
    // it kept from the defaults over them.
    static unsigned ReadGeneration();
    // True while changes reach the file: it is writable and no change has
    // been waiting for longer than a retry or two.
    static bool IsSaving();
    // Once a frame with the real time that passed: retries what waits.
    static void Update(float realSeconds);

    static void SetInt(std::string_view key, int value);
    // Only finite values are saved: a NaN or infinity is refused with a log
    // line and the key keeps its value (a NaN total would stick forever).
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // A missing key, or a key saved with another type, reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes are already committed; Save retries any write that failed and
    // folds the journal into the main file.
    static void Save();

private:
    template <typename T>
    static void Set(std::string_view key, T value);
    static void Persist(std::string_view key);
    static bool Reconnect();
};

}  // namespace engine

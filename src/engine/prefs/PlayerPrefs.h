#pragma once
// The player's saved data: ints, floats and strings by key, in one SQLite
// file (prefs.sqlite) in the data directory. Reads come from a cache filled
// at Open; every write goes to the cache and is committed to the file before
// the call returns. The game never stops over its save: a damaged file is
// moved aside and a fresh one started, and a file that cannot be opened or
// written leaves the values in memory so play goes on.
#include <string>
#include <string_view>

namespace engine
{

class PlayerPrefs
{
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Loads `dataDir`/prefs.sqlite (creating it when missing). Returns false
    // when no file could be used; the prefs then live in memory only.
    static bool Open(const std::string& dataDir);
    // Retries failed writes, then closes the file and empties the cache.
    static void Close();
    // True while a file backs the values.
    static bool IsPersistent();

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
    static void MarkPending(std::string_view key);
    static void ClearPending(std::string_view key);
    static bool UseFile(const std::string& path);
    static std::string MoveAside(const std::string& path);
};

}  // namespace engine

// Damaged save files: whatever bytes lie in prefs.sqlite, the store opens
// (moving a bad file aside), serves only well-typed values, and what is
// written after opening reads back after a reopen.
#include <filesystem>
#include <fstream>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fuzz
{
namespace
{
using engine::PlayerPrefs;

void EmptyDirectory(const std::string& dir)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}
}  // namespace

int PrefsFileOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Log::SetEcho(false);
    const std::string dir = ScratchDirectory();
    EmptyDirectory(dir);
    std::ofstream(dir + "/" + PlayerPrefs::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    FUZZ_CHECK(PlayerPrefs::Open(dir));
    FUZZ_CHECK(PlayerPrefs::IsPersistent());
    // Reads of every type on whatever the file held never fail.
    (void)PlayerPrefs::GetInt("PlayerDiamonds", 75);
    (void)PlayerPrefs::GetFloat("PLAYER_TOTAL_PLAY_TIME", 0.0f);
    (void)PlayerPrefs::GetString("ActiveCharacter", "cat_01");

    PlayerPrefs::SetInt("fuzz.int", 2147483647);
    PlayerPrefs::SetFloat("fuzz.float", -0.5f);
    PlayerPrefs::SetString("fuzz.string", std::string("a\0b", 3));
    PlayerPrefs::Close();

    FUZZ_CHECK(PlayerPrefs::Open(dir));
    FUZZ_CHECK(PlayerPrefs::GetInt("fuzz.int") == 2147483647);
    FUZZ_CHECK(PlayerPrefs::GetFloat("fuzz.float") == -0.5f);
    FUZZ_CHECK(PlayerPrefs::GetString("fuzz.string") == std::string("a\0b", 3));
    PlayerPrefs::Close();
    engine::Log::ClearHistory();
    EmptyDirectory(dir);
    return 0;
}

}  // namespace fuzz

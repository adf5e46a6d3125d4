#pragma once
// Saved data in a fresh temporary directory for each test: a new installation.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace gametest
{

class TempPrefs
{
public:
    TempPrefs()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tailhop-game-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        engine::PlayerPrefs::Open(dir_);
    }
    ~TempPrefs()
    {
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

}  // namespace gametest

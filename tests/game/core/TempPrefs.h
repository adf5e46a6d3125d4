#pragma once
// Saved data in a fresh temporary directory for each test: a new installation.
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "support/TempDir.h"

namespace gametest
{

class TempPrefs
{
public:
    TempPrefs() { engine::PlayerPrefs::Open(dir_.Path()); }
    ~TempPrefs() { engine::PlayerPrefs::Close(); }
    const std::string& dir() const { return dir_.Path(); }

private:
    testsupport::TempDir dir_;  // outlives the Close above
};

}  // namespace gametest

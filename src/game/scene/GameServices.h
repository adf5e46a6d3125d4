#pragma once
// Connects the game's services to their outside clients before the game
// scene loads: analytics into analytics.jsonl of the data directory, and the
// local rewarded-video client in the chosen fill mode, and the local games
// service (its own file in the data directory) in the chosen mode.
#include <cstdint>
#include <string>

#include "platform/ads/AdFillMode.h"
#include "platform/games/GamesServiceMode.h"

namespace game
{

void InstallServices(const std::string& dataDir, platform::AdFillMode adsMode,
                     platform::GamesServiceMode gamesMode = platform::GamesServiceMode::Online,
                     std::uint64_t seed = 1);
// A replay's services: no analytics, and a games service that keeps its
// side in memory, so watching a run reports nothing anywhere.
void InstallReplayServices(platform::AdFillMode adsMode, platform::GamesServiceMode gamesMode,
                           std::uint64_t seed);
// A windowed run: links open in the system's browser (headless runs and
// tests only record them).
void UseDesktopHost();
// Drops the clients (the app is shutting down or a test ends).
void UninstallServices();

}  // namespace game

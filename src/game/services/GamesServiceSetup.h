#pragma once
// The local games service the game uses: one per process, replaced (with a
// fresh state read from its file) by each install.
#include <cstdint>
#include <string>

#include "platform/games/GamesServiceMode.h"

namespace platform
{
class LocalGamesService;
}

namespace game
{

// `dataDir` empty: the service keeps its data in memory.
platform::LocalGamesService& InstallLocalGamesService(platform::GamesServiceMode mode,
                                                      const std::string& dataDir,
                                                      std::uint64_t seed);
void UninstallLocalGamesService();
// The installed local service, or null (none, or a test's own client).
platform::LocalGamesService* LocalGamesServiceInstance();

}  // namespace game

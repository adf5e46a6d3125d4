/*
 * Owns the analytics and host clients and points the raw pointers in ServiceClients at them. The
 * owners are function-local statics, so a client lives until it is replaced or uninstalled.
 * UseDesktopHost belongs after an install, since both install functions put a recording host back.
 */
#include "game/scene/GameServices.h"

#include <memory>

#include "game/services/AdClientSetup.h"
#include "game/services/GamesServiceSetup.h"
#include "game/services/PlayTimeTracker.h"
#include "game/services/ServiceClients.h"
#include "platform/JsonlAnalytics.h"
#include "platform/host/DesktopHost.h"

namespace game
{
namespace
{
std::unique_ptr<platform::JsonlAnalytics>& Analytics()
{
    static std::unique_ptr<platform::JsonlAnalytics> analytics;
    return analytics;
}
std::unique_ptr<platform::RecordingHost>& Host()
{
    static std::unique_ptr<platform::RecordingHost> host;
    return host;
}
}  // namespace

void InstallServices(const std::string& dataDir, platform::AdFillMode adsMode,
                     platform::GamesServiceMode gamesMode, std::uint64_t seed)
{
    // On a repeated install the new client is built before the assignment destroys the old one, so
    // the raw pointer has to be set again straight after.
    Analytics() = std::make_unique<platform::JsonlAnalytics>(dataDir);
    ServiceClients::analytics = Analytics().get();
    InstallLocalAdClient(adsMode);
    InstallLocalGamesService(gamesMode, dataDir, seed);
    Host() = std::make_unique<platform::RecordingHost>();
    ServiceClients::host = Host().get();
    PlayTimeTracker::ResetLaunch();
}

void InstallReplayServices(platform::AdFillMode adsMode, platform::GamesServiceMode gamesMode,
                           std::uint64_t seed)
{
    // A live run earlier in the same process may have left its analytics client here.
    Analytics().reset();
    ServiceClients::analytics = nullptr;
    InstallLocalAdClient(adsMode);
    InstallLocalGamesService(gamesMode, "", seed);
    Host() = std::make_unique<platform::RecordingHost>();
    ServiceClients::host = Host().get();
    PlayTimeTracker::ResetLaunch();
}

void UseDesktopHost()
{
    Host() = std::make_unique<platform::DesktopHost>();
    ServiceClients::host = Host().get();
}

void UninstallServices()
{
    UninstallLocalGamesService();
    // Cleared before the owners are reset, so ServiceClients does not keep the address of a
    // destroyed client.
    ServiceClients::analytics = nullptr;
    ServiceClients::host = nullptr;
    Host().reset();
    Analytics().reset();
}

}  // namespace game

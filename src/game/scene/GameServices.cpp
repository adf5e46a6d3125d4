#include "game/scene/GameServices.h"

#include <memory>

#include "game/services/AdClientSetup.h"
#include "game/services/GamesServiceSetup.h"
#include "game/services/ServiceClients.h"
#include "platform/JsonlAnalytics.h"

namespace game
{
namespace
{
std::unique_ptr<platform::JsonlAnalytics>& Analytics()
{
    static std::unique_ptr<platform::JsonlAnalytics> analytics;
    return analytics;
}
}  // namespace

void InstallServices(const std::string& dataDir, platform::AdFillMode adsMode,
                     platform::GamesServiceMode gamesMode, std::uint64_t seed)
{
    Analytics() = std::make_unique<platform::JsonlAnalytics>(dataDir);
    ServiceClients::analytics = Analytics().get();
    InstallLocalAdClient(adsMode);
    InstallLocalGamesService(gamesMode, dataDir, seed);
}

void UninstallServices()
{
    UninstallLocalGamesService();
    ServiceClients::analytics = nullptr;
    Analytics().reset();
}

}  // namespace game

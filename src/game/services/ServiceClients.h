#pragma once
// The outside clients the game's services talk to, set once by the app (or
// a test) before the game scene starts. Null means "not available": the
// services then log and do nothing.
namespace platform
{
class IAnalytics;
class IGamesServiceClient;
class IHostClient;
class IRewardedVideoClient;
}  // namespace platform

namespace game
{

struct ServiceClients
{
    static inline platform::IRewardedVideoClient* adClient = nullptr;
    static inline platform::IAnalytics* analytics = nullptr;
    static inline platform::IGamesServiceClient* gamesService = nullptr;
    static inline platform::IHostClient* host = nullptr;
};

}  // namespace game

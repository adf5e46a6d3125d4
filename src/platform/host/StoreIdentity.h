#pragma once
// The app's identifier in the store, the same on every host.
namespace platform
{

struct StoreIdentity
{
    static constexpr const char* AppId = "com.tailhop.game";
};

}  // namespace platform

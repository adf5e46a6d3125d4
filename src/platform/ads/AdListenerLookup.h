#pragma once
// How an ad client reaches its listener: the first active scene object of
// that name, and on it the component that takes the reports.
#include <string>

namespace platform
{

class IRewardedVideoListener;

IRewardedVideoListener* FindAdListener(const std::string& objectName);

}  // namespace platform

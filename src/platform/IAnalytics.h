#pragma once
// The game's two analytics channels: the install-attribution client (a name
// and text parameters) and the engine's own analytics service (a name and
// named values of simple types).
#include <string>

#include "platform/AnalyticsEvent.h"

namespace platform
{

class IAnalytics
{
public:
    virtual ~IAnalytics() = default;

    virtual void SendAttributionEvent(const std::string& name,
                                      const AnalyticsParams& params = {}) = 0;
    virtual void SendEngineEvent(const std::string& name, const AnalyticsValues& values = {}) = 0;
};

}  // namespace platform
